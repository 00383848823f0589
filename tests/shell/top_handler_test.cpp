/*
 * Checks how TopHandler arranges the top and bottom bars and the side buttons for the shape of the
 * screen. The layout tests build a bare headless scene of a given size, wire placeholder objects
 * into the component, run one frame and read the transforms back. The last test does the same on
 * the real game scene and also follows the captions through a change of language.
 */
#include "shell/top_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ui.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/game_harness.h"
#include "tests/support/temp_folder.h"

namespace {

struct ScreenCase {
    int width, height;
    bool tall;
};

class TopHandlerLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The screen size has to be in the options before the backend is built, which is why the
    // backend is held by pointer and made here.
    TopHandlerLayout() {
        EngineOptions options = folder.Options();
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        backend = std::make_unique<HeadlessBackend>(options);
    }
    GameObject& Placed(const char* name, Vec3 position) {
        GameObject& object = backend->scene().CreateObject(name);
        object.transform.position = position;
        return object;
    }

    // Declared before the backend so that it is destroyed after it: the folder outlives the
    // backend that was given its options.
    TempFolder folder;
    std::unique_ptr<HeadlessBackend> backend;
};

TEST_P(TopHandlerLayout, ShrinksTheBarsAndPullsTheButtonsInOnlyAboveARatioOfTwo) {
    const bool tall = GetParam().tall;
    GameObject& handler = backend->scene().CreateObject("TopHandler");
    TopHandler& layout = handler.AddComponent<TopHandler>();
    layout.topPanel = &Placed("TopBar", {0, -186, 0});
    layout.bottomPanel = &Placed("BottomBar", {7, -200, 3});
    layout.bECPM = &Placed("bECPM", {0, -150, 4});
    layout.bECPM_click = &Placed("bECPM_click", {1, 1, 1});
    layout.bRevenue = &Placed("bRevenue", {0, -60, 0});
    layout.bRevenue_click = &Placed("bRevenue_click", {0, 0, 0});
    layout.bLeaderboard = &Placed("bLeaderboard", {0, -80, 2});
    layout.bLeaderboard_click = &Placed("bLeaderboard_click", {9, 9, 9});
    // The fields are filled before the first frame, because the component lays out from them
    // during it.
    backend->Step(1);

    // The limit itself is not tall: 2160 / 1080 is exactly 2 and keeps scale 1, while 2161 / 1080
    // is just above 2 and gives 0.85.
    const float scale = tall ? 0.85f : 1;
    for (GameObject* bar : {layout.topPanel, layout.bottomPanel})
        EXPECT_EQ(bar->transform.scale, (Vec3{scale, scale, scale})) << bar->name();
    // Only a tall screen moves this bar: x stays 7, y goes from -200 to -180 and z from 3 to 0.
    EXPECT_EQ(layout.bottomPanel->transform.position, (tall ? Vec3{7, -180, 0} : Vec3{7, -200, 3}));
    // The buttons are placed on both kinds of screen. Their own y is kept, while x is set and z
    // becomes 0, as the starting z of 4 shows.
    EXPECT_EQ(layout.bECPM->transform.position, (Vec3{tall ? -309.f : -385.f, -150, 0}));
    EXPECT_EQ(layout.bRevenue->transform.position, (Vec3{tall ? -309.f : -385.f, -60, 0}));
    EXPECT_EQ(layout.bLeaderboard->transform.position, (Vec3{tall ? 375.5f : 440.f, -80, 0}));
    // The click objects started elsewhere, so equal positions prove that they were moved onto
    // their buttons.
    EXPECT_EQ(layout.bECPM_click->transform.position, layout.bECPM->transform.position);
    EXPECT_EQ(layout.bRevenue_click->transform.position, layout.bRevenue->transform.position);
    EXPECT_EQ(layout.bLeaderboard_click->transform.position,
              layout.bLeaderboard->transform.position);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TopHandlerLayout,
    ::testing::Values(ScreenCase{1080, 1920, false}, ScreenCase{1080, 2160, false},  // exactly 2
                      ScreenCase{1080, 2161, true}, ScreenCase{1080, 2340, true},
                      ScreenCase{1080, 2400, true}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(TopHandlerInTheGame, ATallScreenShrinksBothBarsAndTheCaptionsFollowTheLanguage) {
    GameHarness game(1, 1080, 2400);
    game.Step(1);
    EXPECT_EQ(game.scene().Find("TopBar")->transform.scale.x, 0.85f);
    EXPECT_EQ(game.scene().Find("BottomBar")->transform.scale.x, 0.85f);
    EXPECT_EQ(game.scene().Find("BottomBar")->transform.position.y, -180);
    EXPECT_EQ(game.TextOf("SalaryCaption"), "salary");
    EXPECT_EQ(game.TextOf("LevelCaption"), "Level");
    game.engine().prefs.SetInt("language", 1);
    game.Step(1);
    // The captions are read again only after a restart with the new language stored.
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.TextOf("SalaryCaption"), "pensja");
    EXPECT_EQ(game.TextOf("LevelCaption"), "Poziom");
}

}  // namespace
