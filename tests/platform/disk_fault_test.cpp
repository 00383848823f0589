// A failing disk at every step of an autosave: the disk full, writing denied, a short write, a
// failed flush, close or rename. The game must say so in a warning, leave the files of the
// last good save as they were, and save at the next autosave.
#include <gtest/gtest.h>

#include "tests/support/disk_fault_ops.h"
#include "tests/support/game_on_disk.h"
#include "tests/support/stored_game.h"
#include "tests/support/temp_folder.h"

namespace {

using Fault = DiskFaultOps::Fault;

class DiskFaults : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        GameOnDisk game(before_);
        game.state().CreateVideo(1, 1, 2, 3, 4, "pierwszy", 5);
        game.state().money = 10;
        game.state().Save();
        game.Step();
        ASSERT_TRUE(game.log().Contains("saved"));
    }

    TempFolder temp_;
    const std::string before_ = temp_.path() + "/before";
};

std::string FaultName(const ::testing::TestParamInfo<Fault>& info) {
    return DiskFaultOps::Name(info.param);
}

// A save is two replaces, the preferences first: the fault strikes one, then the other.
TEST_P(DiskFaults, KeepTheLastSaveAndAreTriedAgainAtTheNextAutosave) {
    const StoredGame before = StoredGame::Read(before_);
    ASSERT_TRUE(before.videos);
    for (int at = 0; at < 2; ++at) {
        const bool prefsFail = at == 0;
        SCOPED_TRACE(prefsFail ? "the preferences fail" : "the save file fails");
        const std::string folder = temp_.path() + "/game";
        CopyFolder(before_, folder);
        DiskFaultOps ops(GetParam(), at);
        GameOnDisk game(folder, &ops);
        game.state().CreateVideo(2, 6, 7, 8, 9, "drugi", 10);
        game.state().money = 20;
        game.state().Save();
        game.Step();
        ASSERT_TRUE(ops.struck());

        EXPECT_FALSE(game.log().Contains("saved"));
        EXPECT_TRUE(game.Warned(prefsFail ? "the preferences were not written"
                                          : "the videos were not written to " + folder + "/data"))
            << game.log().Entries().back().text;
        const StoredGame stored = StoredGame::Read(folder);
        if (prefsFail)
            EXPECT_EQ(stored.prefs, before.prefs);
        else
            EXPECT_EQ(stored.videos, before.videos);
        EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());

        // The next autosave goes through and stores what the failed one could not.
        game.Step(static_cast<int>(game.state().timeToNextAutoSave) + 2, 1);
        EXPECT_TRUE(game.log().Contains("saved"));
        const StoredGame retried = StoredGame::Read(folder);
        ASSERT_TRUE(retried.videos);
        EXPECT_EQ(retried.videos->size(), 2u);
        EXPECT_EQ(retried.prefs["money"]["float"], 20);
        EXPECT_EQ(retried.prefs["videos"]["int"], 2);
        EXPECT_EQ(StrayFiles(folder), std::vector<std::string>());
    }
}

INSTANTIATE_TEST_SUITE_P(Every, DiskFaults, ::testing::ValuesIn(DiskFaultOps::kFaults), FaultName);

}  // namespace
