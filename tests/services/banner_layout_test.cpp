#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "tests/support/game_harness.h"

namespace {

// The controls of the game (not the ad's own) whose middle the banner strip would cover, of
// those that stand on the screen and in their list's view.
std::vector<std::string> ControlsUnderTheBanner(GameHarness& game, Vec2 screen) {
    std::vector<std::string> covered;
    const float stripTop = -screen.y / 2 + kStandardBannerHeight;
    const auto check = [&](Component& control) {
        const GameObject& object = control.gameObject();
        if (object.Path().starts_with("HouseAd")) return;
        const Placement placement = PlacementOf(object, screen);
        const Vec2 middle{placement.rect.x + placement.rect.width / 2,
                          placement.rect.y + placement.rect.height / 2};
        const Rect& view = placement.clip;
        const bool inView =
            middle.y >= view.y && middle.y <= view.y + view.height && middle.y >= -screen.y / 2;
        if (inView && middle.y < stripTop) covered.push_back(object.Path());
    };
    game.scene().ForEachComponent<Button>(check);
    game.scene().ForEachComponent<InputField>(check);
    return covered;
}

// The banner stands at the foot of the screen on both screen shapes, and every control of
// every panel and popup stays above it.
TEST(BannerLayout, TheBannerHidesNoControl) {
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2400}}) {
        GameHarness game(1, int(screen.x), int(screen.y));
        game.Step(120);
        ASSERT_TRUE(game.engine().houseAds.bannerShown());
        EXPECT_EQ(ControlsUnderTheBanner(game, screen), std::vector<std::string>{})
            << "screen " << screen.x << "x" << screen.y;
    }
}

}  // namespace
