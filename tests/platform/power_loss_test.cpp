// The power goes at every step of an autosave, and the bytes not yet flushed are dropped,
// kept, torn in half or turned to garbage: the game must start again with each store as it
// was before that save or as it was after it, never less.
#include <gtest/gtest.h>

#include "tests/support/game_on_disk.h"
#include "tests/support/power_cut_ops.h"
#include "tests/support/stored_game.h"
#include "tests/support/temp_folder.h"

namespace {

class PowerLoss : public ::testing::Test {
protected:
    // A game with three videos, saved; then the one save that the power cuts.
    void SetUp() override {
        GameOnDisk game(before_);
        for (int i = 0; i < 3; ++i)
            game.state().CreateVideo(1, 10.f * i, 2, 1, 100.f * i, "film " + std::to_string(i),
                                     3.f * i);
        game.state().videos[1].IsFollowed = true;
        game.state().Save();
        game.Step();
        ASSERT_TRUE(game.log().Contains("saved"));
    }

    // Starts the game on a copy of the saved folder and saves once more with two videos more
    // and other figures, through these operations; the power is cut at the end, if not before,
    // unless this is the run that tells what "after" is.
    void PlayAndSave(const std::string& folder, PowerCutOps& ops, bool cutAtTheEnd = true) {
        CopyFolder(before_, folder);
        GameOnDisk game(folder, &ops);
        game.state().CreateVideo(2, 5, 5, 5, 5, "", 0);
        game.state().videos.back().Description.reset();  // as an older build wrote it
        game.state().CreateVideo(3, 7, 7, 7, 7, "zażółć", 7);
        game.state().money = 4321;
        game.state().level = 6;
        game.state().Save();
        if (cutAtTheEnd) ops.CutNow();
    }

    TempFolder temp_;
    const std::string before_ = temp_.path() + "/before";
};

TEST_F(PowerLoss, AtEveryStepOfASaveLeavesEachStoreAsBeforeOrAfter) {
    PowerCutOps uncut;
    const std::string afterFolder = temp_.path() + "/after";
    PlayAndSave(afterFolder, uncut, false);
    ASSERT_TRUE(uncut.misuses().empty()) << uncut.misuses().front();
    const StoredGame before = StoredGame::Read(before_), after = StoredGame::Read(afterFolder);
    ASSERT_TRUE(before.videos && after.videos);
    ASSERT_EQ(before.videos->size(), 3u);
    ASSERT_EQ(after.videos->size(), 5u);
    ASSERT_NE(before.prefs, after.prefs);
    // Every operation of the save, and once more after the last (bytes still unflushed then).
    ASSERT_GE(uncut.steps(), 8) << "two replaces: make, write, close and rename at least";
    int cuts = 0;
    for (int cutAt = 0; cutAt <= uncut.steps(); ++cutAt) {
        for (const PowerCutOps::Tear tear : PowerCutOps::kTears) {
            SCOPED_TRACE("power cut at step " + std::to_string(cutAt) + ", tear " +
                         std::to_string(static_cast<int>(tear)));
            const std::string folder = temp_.path() + "/cut";
            PowerCutOps ops(cutAt, tear);
            PlayAndSave(folder, ops);
            EXPECT_TRUE(ops.misuses().empty()) << ops.misuses().front();
            const StoredGame stored = StoredGame::Read(folder);
            EXPECT_TRUE(stored.prefs == before.prefs || stored.prefs == after.prefs)
                << "the preferences hold " << stored.prefs.dump();
            EXPECT_TRUE(stored.videos == before.videos || stored.videos == after.videos)
                << ::testing::PrintToString(stored);
            // The game itself starts on it without a word about broken files, with all the
            // videos of one of the two saves.
            GameOnDisk again(folder);
            EXPECT_FALSE(again.Warned("cannot be read"));
            const std::vector<Video> loaded(again.state().videos.begin(),
                                            again.state().videos.end());
            EXPECT_TRUE(loaded == *before.videos || loaded == *after.videos)
                << loaded.size() << " videos";
            ++cuts;
        }
    }
    EXPECT_EQ(cuts, (uncut.steps() + 1) * 4);
    RecordProperty("power_cuts", cuts);
}

}  // namespace
