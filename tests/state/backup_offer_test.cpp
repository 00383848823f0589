// A start that finds the progress unreadable offers the newest good backup instead of only
// starting empty: putting it back plays on with it and keeps what it replaced; passing over
// starts empty as before, the unreadable file kept aside, and is not asked again.
#include "state/backup_offer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs.h"
#include "state/backups.h"
#include "tests/support/game_harness.h"
#include "tests/support/stored_game.h"

namespace {

struct Spoilt {
    const char* name;
    const char* file;  // the file of the data folder that no longer reads
    int language;      // of the player, as the preferences stored it
    // What the popup says, in the language it can know: a lost preference file loses it too.
    const char* when;
    const char* holds;
    size_t videosLeft;  // on an empty start: a save file that reads is still loaded
};

const Spoilt kSpoilt[] = {
    {"SaveFileInEnglish", "data", 0,
     "The newest backup is from 2025-01-06 10:00\nand holds:", "Level 3 · $40.0 · videos: 2", 0},
    {"SaveFileInPolish", "data", 1,
     "Najnowsza kopia pochodzi z 2025-01-06 10:00\ni zawiera:", "Poziom 3 · $40.0 · filmy: 2", 0},
    {"Preferences", "prefs.json", 1,
     "The newest backup is from 2025-01-06 10:00\nand holds:", "Level 3 · $40.0 · videos: 2", 3},
};

class UnreadableStart : public ::testing::TestWithParam<Spoilt> {
protected:
    // A player at level 3 with $40 and two videos, which the next start backs up; then more
    // play, saved, and the file spoilt before the start after.
    void SetUp() override {
        game_.engine().prefs.SetInt("language", GetParam().language);
        game_.Step();
        game_.state().level = 3;
        game_.state().money = 40;
        for (int i = 0; i < 2; ++i)
            game_.state().CreateVideo(1, 1, 2, 3, 4, "film " + std::to_string(i), 5);
        game_.state().Save();
        game_.Restart();
        game_.Step();
        ASSERT_EQ(Backups(data()).List().size(), 1u);
        game_.state().money = 90;
        game_.state().CreateVideo(2, 1, 2, 3, 4, "film 2", 5);
        game_.state().Save();
        game_.Step();
        std::ofstream(data() + "/" + GetParam().file) << "not what it was";
        game_.Restart();
        game_.Step();
    }

    BackupOffer& offer() { return *BackupOffer::In(game_.scene()); }
    std::string data() { return game_.engine().files.DataFolder(); }

    GameHarness game_;
};

TEST_P(UnreadableStart, OffersTheNewestGoodBackupWithWhenAndWhatItHolds) {
    ASSERT_TRUE(offer().IsOpen());
    EXPECT_NE(game_.TextOf("BackupOfferWhen").find(GetParam().when), std::string::npos)
        << game_.TextOf("BackupOfferWhen");
    EXPECT_EQ(game_.TextOf("BackupOfferHolds"), GetParam().holds);
}

TEST_P(UnreadableStart, RestoringPlaysOnWithTheBackupAndKeepsWhatItReplaced) {
    const StoredGame offered = StoredGame::Read(Backups(data()).List()[0].folder);
    game_.state().money = 12;  // what the player has at the moment, with the popup open
    game_.WaitForPopup();
    ASSERT_TRUE(game_.Press("BackupRestoreButton"));
    game_.Step(3);
    EXPECT_FALSE(offer().IsOpen());
    EXPECT_EQ(game_.state().level, 3);
    EXPECT_EQ(game_.state().money, 40);
    ASSERT_EQ(game_.state().videos.size(), 2u);
    EXPECT_EQ(*game_.state().videos[1].Description, "film 1");
    EXPECT_EQ(StoredGame::Read(data()).videos, offered.videos);

    // What it replaced is the newest backup now, the moment's money included.
    const auto all = Backups(data()).List();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].summary.money, 12);
    // The unreadable file is still kept aside.
    EXPECT_EQ(StrayFiles(data()).size(), 1u);

    // And the game plays on with it: a save keeps it, a new start loads it and offers nothing.
    game_.state().money += 5;
    game_.state().Save();
    game_.Restart();
    game_.Step();
    EXPECT_FALSE(offer().IsOpen());
    EXPECT_EQ(game_.state().money, 45);
    EXPECT_EQ(game_.state().videos.size(), 2u);
}

TEST_P(UnreadableStart, StartingAnewPlaysOnWithoutItKeepsTheFileAsideAndDoesNotAskAgain) {
    game_.WaitForPopup();
    ASSERT_TRUE(game_.Press("BackupStartAnewButton"));
    game_.Step(30);
    EXPECT_FALSE(offer().IsOpen());
    EXPECT_EQ(game_.state().videos.size(), GetParam().videosLeft);
    EXPECT_EQ(StrayFiles(data()).size(), 1u);
    EXPECT_EQ(Backups(data()).List().size(), 1u);

    // A language switch builds the scene again; the question was answered.
    game_.scene().RequestReload();
    game_.Step(2);
    EXPECT_FALSE(offer().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableStart, ::testing::ValuesIn(kSpoilt),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableStartWithoutBackups, StartsEmptyAsItAlwaysDid) {
    GameHarness game;
    game.Step();
    game.state().CreateVideo(1, 1, 2, 3, 4, "film", 5);
    game.state().Save();
    std::ofstream(game.engine().files.DataFolder() + "/data") << "not a save";
    game.Restart();
    game.Step();
    EXPECT_FALSE(BackupOffer::In(game.scene())->IsOpen());
    EXPECT_TRUE(game.state().videos.empty());
    EXPECT_EQ(StrayFiles(game.engine().files.DataFolder()).size(), 1u);
}

}  // namespace
