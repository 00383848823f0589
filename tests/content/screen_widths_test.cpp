// The interface on phones of other widths: laid out for 1080 pixels across and scaled to the
// screen's width, every control and text of the two bars and of the open panel is on screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "tests/support/game_harness.h"

namespace {

struct PhoneSize {
    int width, height;
};

std::string Name(const PhoneSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Whether the object sits under the object of this name (or is it).
bool Under(const GameObject& object, const std::string& name) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1;  // a rounding of a pixel
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return out.str();
}

class ScreenWidths : public ::testing::TestWithParam<PhoneSize> {};

// The controls and texts drawn under the bars and the open panel that are not wholly on screen:
// what no scroll view or mask clips must lie inside the screen; what one does, that view must.
std::vector<std::string> OffScreen(GameHarness& game, const std::string& panel) {
    const PhoneSize size = ScreenWidths::GetParam();
    const Vec2 screenSize{float(size.width), float(size.height)};
    const Rect screen = ScreenRect(screenSize);
    std::vector<std::string> off;
    VisitInDrawOrder(game.scene(), screenSize, [&](GameObject& object, const Placement& p) {
        if (!Under(object, "TopBar") && !Under(object, "BottomDock") && !Under(object, panel))
            return;
        const auto* text = object.GetComponent<Text>();
        const bool shows = (text && !text->text.empty()) || object.GetComponent<Button>();
        if (!shows || p.alpha <= 0) return;
        const bool clipped = !(p.clip.x == screen.x && p.clip.y == screen.y &&
                               p.clip.width == screen.width && p.clip.height == screen.height);
        const Rect& area = clipped ? p.clip : p.rect;
        if (!Inside(area, screen)) off.push_back(object.name() + " at " + Describe(area));
    });
    return off;
}

TEST_P(ScreenWidths, EveryControlAndTextOfTheBarsAndTheOpenPanelIsOnScreen) {
    const PhoneSize size = GetParam();
    GameHarness game(1, size.width, size.height);
    game.Step(1);
    const struct {
        const char* button;
        const char* panel;
    } panels[] = {{"HomeButton", "VideoCanvas"},
                  {"UpgradesButton", "UpgradesCanvas"},
                  {"DealsButton", "InboxCanvas"},
                  {"ProfileButton", "YouCanvas"}};
    for (const auto& open : panels) {
        ASSERT_TRUE(game.Press(open.button)) << open.button;
        game.Step(60);  // the panel's and the bar's animations have settled
        for (const std::string& off : OffScreen(game, open.panel))
            ADD_FAILURE() << open.panel << ": " << off;
    }
}

TEST_P(ScreenWidths, TheBarsBackgroundsSpanTheScreenAndWhatStandsOnThemIsScaledToIt) {
    // At 1080 across the bars' backgrounds span the screen; every width shows them so, with no
    // empty bands at the sides, also where the tall-screen rule shrinks what stands on them.
    const PhoneSize size = GetParam();
    GameHarness game(1, size.width, size.height);
    game.Step(1);
    const Vec2 screenSize{float(size.width), float(size.height)};
    const auto width = [&](const char* name) {
        return PlacementOf(*game.scene().Find(name), screenSize).rect.width;
    };
    EXPECT_NEAR(width("TopBarBack"), size.width, 1);
    EXPECT_NEAR(width("BottomBarBack"), size.width, 1);
    const float shrink = size.height > 2 * size.width ? 0.85f : 1;  // the tall-screen rule
    EXPECT_NEAR(width("TopBar"), size.width * shrink, 1);
    EXPECT_NEAR(width("BottomBar"), size.width * shrink, 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenWidths,
                         ::testing::Values(PhoneSize{720, 1600}, PhoneSize{1080, 2340},
                                           PhoneSize{1170, 2532}, PhoneSize{1440, 3200},
                                           PhoneSize{800, 1280}, PhoneSize{1536, 2048},
                                           PhoneSize{1080, 1920}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
