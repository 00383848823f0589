// What stands between the player and a panel: the no-connection strip, shown for the whole of
// a first run while offline, covers no text or control of the bars or the open panel (its
// title included), and no panel hides under a fill of its own the colour the bottom bar gives
// the camera for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "shell/panel_handler.h"
#include "shell/popup.h"
#include "tests/support/game_harness.h"

namespace {

struct PhoneSize {
    int width, height;
};

struct OpenPanel {
    const char* button;
    const char* panel;
};

// One game visits these in order, so each panel after the first opens from the one before it, not
// from a fresh start.
constexpr OpenPanel kPanels[] = {{"HomeButton", "VideoCanvas"},
                                 {"UpgradesButton", "UpgradesCanvas"},
                                 {"DealsButton", "InboxCanvas"},
                                 {"ProfileButton", "YouCanvas"}};

// Matches by name and counts the object itself, so a panel is part of its own subtree.
bool Under(const GameObject& object, const std::string& name) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

// Rectangles that do not meet give a zero width or height, and so a zero area: for spans 0 to 10
// and 15 to 25, x0 is 15 and x1 is 10, and the -5 is raised to 0.
Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

float AreaOf(const Rect& r) {
    return r.width * r.height;
}

class PanelBackdrop : public ::testing::TestWithParam<PhoneSize> {
protected:
    PanelBackdrop() : game(1, GetParam().width, GetParam().height) { game.Step(1); }
    Vec2 Screen() const { return {float(GetParam().width), float(GetParam().height)}; }
    void Open(const OpenPanel& open) {
        ASSERT_TRUE(game.Press(open.button)) << open.button;
        game.Step(60);  // the panel's and the bar's animations have settled
    }
    GameHarness game;
};

TEST_P(PanelBackdrop, TheNoConnectionStripCoversNothingOfTheBarsOrTheOpenPanel) {
    GameObject& strip = *game.scene().Find("NoConnection");
    // Opened directly, so the test does not depend on the state of the connection.
    strip.GetComponent<Popup>()->OpenUI();
    for (const OpenPanel& open : kPanels) {
        Open(open);
        ASSERT_TRUE(strip.activeInHierarchy());
        const Rect covered = PlacementOf(strip, Screen()).rect;
        // Guards against an empty success: a strip off the screen or without size would cover
        // nothing and pass the checks below.
        EXPECT_GT(AreaOf(Intersection(covered, ScreenRect(Screen()))), 0) << "on the screen";
        VisitInDrawOrder(game.scene(), Screen(), [&](GameObject& object, const Placement& p) {
            if (!Under(object, "TopBar") && !Under(object, "BottomDock") &&
                !Under(object, open.panel))
                return;
            const auto* text = object.GetComponent<Text>();
            const bool shows = (text && !text->text.empty()) || object.GetComponent<Button>();
            if (!shows || p.alpha <= 0) return;
            // Only the part left by scroll views and masks counts; a row scrolled out of view may
            // lie under the strip's rectangle without being covered.
            const Rect seen = Intersection(p.rect, p.clip);
            EXPECT_EQ(AreaOf(Intersection(seen, covered)), 0)
                << open.panel << ": the strip covers " << object.Path();
        });
    }
}

TEST_P(PanelBackdrop, EachPanelShowsTheBackgroundColourTheBarGivesIt) {
    const PanelHandler& bar = *game.scene().FindComponent<PanelHandler>();
    const Camera& camera = *game.scene().FindComponent<Camera>();
    for (const OpenPanel& open : kPanels) {
        Open(open);
        // Compared as a std::string because == on two const char* compares addresses. The home
        // panel takes colour 0 of the bar, the other three colour 2.
        const bool home = std::string(open.panel) == "VideoCanvas";
        EXPECT_EQ(camera.background, bar.Colors[home ? 0 : 2]) << open.panel;
        if (home) continue;  // the feed's cards fill the screen
        const Rect panel = PlacementOf(*game.scene().Find(open.panel), Screen()).rect;
        VisitInDrawOrder(game.scene(), Screen(), [&](GameObject& object, const Placement& p) {
            const auto* fill = object.GetComponent<Image>();
            if (!fill || !Under(object, open.panel) || fill->color.a <= 0 || p.alpha <= 0) return;
            // Counts just the part of a fill that is visible and within the panel, so cards and
            // buttons pass while a full backdrop does not. On a panel of 1080 by 1600, an opaque
            // or half-transparent fill fails from 864,000 square pixels on: 1080 by 700 passes,
            // 1080 by 800 fails.
            const float hidden = AreaOf(Intersection(Intersection(p.rect, p.clip), panel));
            EXPECT_LT(hidden, AreaOf(panel) / 2)
                << open.panel << ": " << object.Path() << " hides the background";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, PanelBackdrop,
                         ::testing::Values(PhoneSize{720, 1600}, PhoneSize{1080, 1920},
                                           PhoneSize{1080, 2400}),
                         [](const auto& info) {
                             // The name joins width and height with a letter, as GoogleTest takes
                             // no punctuation in it.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
