// The game's own backups: one at every start of a game with progress, one each game hour, none
// for a language switch's reload and none of a progress that does not read.
#include "state/backup_keeper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/scene.h"
#include "state/backups.h"
#include "tests/support/game_on_disk.h"
#include "tests/support/stored_game.h"
#include "tests/support/temp_folder.h"

namespace {

class GameBackups : public ::testing::Test {
protected:
    void SetUp() override {
        GameOnDisk first(data_);
        first.state().CreateVideo(1, 1, 2, 3, 4, "pierwszy", 5);
        first.state().money = 40;
        first.state().Save();
        first.Step();
        ASSERT_TRUE(first.log().Contains("saved"));
        // A first start has nothing to copy.
        ASSERT_TRUE(Backups(data_).List().empty());
    }

    TempFolder temp_;
    const std::string data_ = temp_.path() + "/data";
};

TEST_F(GameBackups, EveryStartCopiesWhatTheLastRunLeft) {
    const StoredGame left = StoredGame::Read(data_);
    {
        GameOnDisk game(data_);
        const auto all = Backups(data_).List();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].summary.money, 40);
        EXPECT_EQ(all[0].summary.videos, 1u);
        EXPECT_EQ(StoredGame::Read(all[0].folder), left);

        // A language switch builds the scene again, which is no start.
        game.state().scene().RequestReload();
        game.Step(2);
        EXPECT_EQ(Backups(data_).List().size(), 1u);
    }
    GameOnDisk again(data_);
    EXPECT_EQ(Backups(data_).List().size(), 2u);
}

TEST_F(GameBackups, AnHourOfPlayCopiesTheLastSave) {
    GameOnDisk game(data_);
    auto* keeper = game.state().scene().FindComponent<BackupKeeper>();
    ASSERT_NE(keeper, nullptr);
    game.state().money = 75;
    game.state().Save();
    game.Step();
    EXPECT_EQ(Backups(data_).List().size(), 1u);
    game.Step(static_cast<int>(keeper->secondsBetweenBackups) + 1, 1);
    const auto all = Backups(data_).List();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].summary.money, 75);
}

TEST_F(GameBackups, AProgressThatDoesNotReadIsNotCopied) {
    std::ofstream(data_ + "/data") << "not a save";
    GameOnDisk game(data_);
    EXPECT_TRUE(Backups(data_).List().empty());
    EXPECT_FALSE(game.Warned("backup"));
}

}  // namespace
