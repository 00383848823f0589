#include "platform/layout.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui.h"
#include "platform/vertical_layout.h"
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

TEST(VerticalLayout, StacksTheActiveChildrenFromTheTopAndGrowsToHoldThem) {
    TestEngine engine;
    GameObject& list = engine.scene().CreateObject("List");
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.spacing = 10;
    layout.padding = 20;
    for (float height : {100.f, 50.f, 70.f})
        list.AddChild("Row").transform.size = {300, height};
    list.children()[1]->SetActive(false);
    layout.Arrange();
    EXPECT_EQ(list.children()[0]->transform.position.y, -20);
    EXPECT_EQ(list.children()[2]->transform.position.y, -130);
    EXPECT_EQ(list.transform.size.y, 20 + 100 + 10 + 70 + 20);
    list.children()[0]->SetActive(false);
    list.children()[2]->SetActive(false);
    layout.Arrange();
    EXPECT_EQ(list.transform.size.y, 0);
}

}  // namespace
