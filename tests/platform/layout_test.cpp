#include "platform/core/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/input.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "tests/support/test_engine.h"

namespace {

// Counts its frames, to show that a hidden layer's objects keep working.
class FrameCounter : public Component {
public:
    std::string_view Kind() const override { return "FrameCounter"; }
    void Update(float) override { ++frames; }
    int frames = 0;
};

// A full-screen panel layer with a control in its middle, over a control of the same place.
class HiddenLayer : public ::testing::Test {
protected:
    HiddenLayer() {
        GameObject& below = engine.scene().CreateObject("Below");
        below.transform.size = {200, 200};
        below.AddComponent<Button>();
        GameObject& panel = engine.scene().CreateObject("Panel");
        panel.transform.size = {1080, 1920};
        layer = &panel.AddComponent<PanelLayer>();
        GameObject& control = panel.AddChild("Control");
        control.transform.size = {200, 200};
        button = &control.AddComponent<Button>();
        counter = &control.AddComponent<FrameCounter>();
    }

    TestEngine engine;
    PanelLayer* layer = nullptr;
    Button* button = nullptr;
    FrameCounter* counter = nullptr;
};

TEST_F(HiddenLayer, IsNeitherTappedNorPressedButItsObjectsGoOnWorking) {
    Input& input = engine.engine().input;
    EXPECT_EQ(input.ControlAt({540, 960}), button);
    layer->shown = false;
    EXPECT_EQ(input.ControlAt({540, 960})->gameObject().name(), "Below");
    EXPECT_FALSE(button->CanPress());
    EXPECT_FALSE(input.Press(*button));
    engine.backend->Step(3, 1.f / 60);
    EXPECT_EQ(counter->frames, 3);
    layer->shown = true;
    EXPECT_TRUE(button->CanPress());
}

// The names of the objects drawn, in draw order.
std::vector<std::string> Drawn(const Scene& scene) {
    std::vector<std::string> names;
    VisitInDrawOrder(scene, {1080, 1920},
                     [&](GameObject& object, const Placement&) { names.push_back(object.name()); });
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A feed of screen-sized masked cards, each with a label near its top edge, one screen apart
// from the one at rest; the feed can be moved like a finger drags it.
class MaskedFeed : public ::testing::Test {
protected:
    MaskedFeed() {
        feed = &engine.scene().CreateObject("Feed");
        feed->transform.size = {1080, 1920};
        for (int i = 0; i < 4; ++i) {
            GameObject& card = feed->AddChild("Card" + std::to_string(i));
            card.transform.size = {1080, 1920};
            card.transform.position = {0, -1920.f * i, 0};
            card.AddComponent<Image>();
            card.AddComponent<RectMask>();
            GameObject& label = card.AddChild("Label" + std::to_string(i));
            label.transform.anchor = {0.5f, 1};
            label.transform.position = {0, -100, 0};
            label.transform.size = {600, 100};
            label.AddComponent<Text>().text = "card " + std::to_string(i);
        }
    }

    TestEngine engine;
    GameObject* feed = nullptr;
};

TEST_F(MaskedFeed, OnlyCardsWithSomethingOnScreenAreVisited) {
    struct Case {
        float feedY;  // how far the feed is dragged up
        std::set<std::string> labels;
    };
    // At rest, card 1's top edge touches the screen's bottom edge: nothing of it shows. Once
    // the feed moves up by one unit, a sliver of card 1 shows, and its label is visited (drawn
    // clipped to the card), though its own area is still below the screen.
    const Case cases[] = {
        {0, {"Label0"}},
        {1, {"Label0", "Label1"}},
        {960, {"Label0", "Label1"}},
        {1919, {"Label0", "Label1"}},
        {1920, {"Label1"}},
        {1920 * 3, {"Label3"}},
    };
    for (const Case& c : cases) {
        feed->transform.position = {0, c.feedY, 0};
        std::set<std::string> labels;
        std::set<std::string> cards;
        for (const std::string& name : Drawn(engine.scene())) {
            if (name.starts_with("Label")) labels.insert(name);
            if (name.starts_with("Card")) cards.insert("Label" + name.substr(4));
        }
        EXPECT_EQ(labels, c.labels) << "feed at " << c.feedY;
        // The cards themselves, masks, are visited only when something of them shows.
        EXPECT_EQ(cards, c.labels) << "feed at " << c.feedY;
    }
}

TEST_F(MaskedFeed, APopupOverTheFeedAndParticlesOutsideAnyMaskAreStillDrawn) {
    GameObject& popup = engine.scene().CreateObject("Popup");
    popup.transform.size = {800, 600};
    popup.AddComponent<PanelLayer>().sortingOrder = 5;
    popup.AddChild("PopupText").AddComponent<Text>().text = "Welcome back";
    // A burst whose centre lies off screen: its particles fly in.
    GameObject& burst = engine.scene().CreateObject("Burst");
    burst.transform.position = {0, 1000, 0};
    burst.transform.size = {10, 10};
    burst.AddComponent<ParticleSystem>();
    // A child placed outside its unmasked parent, which lies off screen.
    GameObject& holder = engine.scene().CreateObject("OffScreenHolder");
    holder.transform.position = {0, 3000, 0};
    holder.transform.size = {100, 100};
    holder.AddChild("BroughtBack").transform.position = {0, -3000, 0};
    const std::vector<std::string> drawn = Drawn(engine.scene());
    EXPECT_TRUE(Has(drawn, "Burst"));
    EXPECT_TRUE(Has(drawn, "BroughtBack"));
    ASSERT_TRUE(Has(drawn, "PopupText"));
    EXPECT_EQ(drawn.back(), "PopupText");  // over everything, cards included
    EXPECT_TRUE(Has(drawn, "Label0"));
}

TEST(Placement, CarriesTheAlphaOfEveryCanvasGroupDownToTheObject) {
    TestEngine engine;
    GameObject& outer = engine.scene().CreateObject("Outer");
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = outer.AddChild("Inner");
    inner.AddComponent<CanvasGroup>().alpha = 0.4f;
    GameObject& leaf = inner.AddChild("Leaf");
    std::vector<std::pair<std::string, float>> alphas;
    VisitInDrawOrder(engine.scene(), {1080, 1920}, [&](GameObject& object, const Placement& p) {
        alphas.emplace_back(object.name(), p.alpha);
        EXPECT_FLOAT_EQ(p.alpha, GroupAlpha(object)) << object.name();
    });
    EXPECT_EQ(alphas.size(), 3u);
    EXPECT_FLOAT_EQ(PlacementOf(leaf, {1080, 1920}).alpha, 0.2f);
}

}  // namespace
