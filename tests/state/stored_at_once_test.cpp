// The flags and counts the game stores at once survive a quit or a crash right after the frame
// that set them; the numbers of the game state reach storage with a save, which a quit makes
// and a crash does not.
#include <gtest/gtest.h>

#include "platform/base/background_writer.h"
#include "platform/prefs.h"
#include "tests/support/game_harness.h"

namespace {

struct Leaving {
    const char* name;
    bool quits;  // else the game is stopped without being told, as by a crash
};

class LeavingEarly : public ::testing::TestWithParam<Leaving> {
protected:
    void Leave() {
        if (GetParam().quits) game.engine().Quit();
        game.Restart();
        game.Step(1);
    }
    GameHarness game{1, 1080, 1920, /*backgroundWrites=*/true};
};

TEST_P(LeavingEarly, InTheFirstSecondPaysTheGiftOnce) {
    game.Step(1);
    ASSERT_EQ(game.state().money, 25);
    game.Step(30);
    Leave();
    EXPECT_EQ(game.engine().prefs.GetInt("tookMoney"), 1);
    // A crash loses the 25, never saved; a quit saved them.
    const float kept = GetParam().quits ? 25 : 0;
    EXPECT_EQ(game.state().money, kept);
    Leave();
    EXPECT_EQ(game.state().money, kept) << "the gift is paid once";
}

TEST_P(LeavingEarly, KeepsTheNumbersOfTheLastSave) {
    game.Step(1);
    SaveScript& s = game.state();
    s.money = 500;
    s.level = 3;
    s.Save();
    s.money = 900;
    s.level = 4;
    game.Step(60);
    Leave();
    EXPECT_EQ(game.state().money, GetParam().quits ? 900 : 500);
    EXPECT_EQ(game.state().level, GetParam().quits ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Game, LeavingEarly,
                         ::testing::Values(Leaving{"Quitting", true}, Leaving{"Crashing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The save's answers come after the scene, and the SaveScript that asked, were made anew.
TEST(SaveAnswers, ThatArriveAfterASceneReloadAreStillReportedOnce) {
    GameHarness game(1, 1080, 1920, /*backgroundWrites=*/true);
    game.Step(1);
    game.state().Save();
    game.scene().RequestReload();
    game.Step(1);
    game.engine().files.writer().WaitForAll();
    game.Step(1);
    int saved = 0;
    for (const auto& e : game.engine().log.Entries())
        saved += e.text == "saved";
    EXPECT_EQ(saved, 1);
}

}  // namespace
