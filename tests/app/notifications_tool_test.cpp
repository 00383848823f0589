// `zumbly notifications` lists what a data folder still has to deliver, soonest first.
#include "app/notifications_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "platform/files.h"
#include "tests/support/game_harness.h"

namespace {

// One call of the tool, with the two streams kept apart so that a test can tell the listing from
// the error line.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun List(const std::string& folder) {
    std::ostringstream out, err;
    const int status = ListNotifications(folder, out, err);
    return {status, out.str(), err.str()};
}

// Counts newline characters, so a last line without one would not count: a heading and six
// entries, each ended, give 7.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(NotificationsTool, ListsTheRemindersOfAStartAndAQuitSoonestFirst) {
    GameHarness game;
    game.Step(1);
    game.engine().Quit();
    const ToolRun run = List(game.engine().files.DataFolder());
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out), 7) << run.out;
    EXPECT_TRUE(run.out.starts_with("6 notifications pending\n")) << run.out;
    // The headless clock starts on 6 January 2025, 10:00 on the device's clock.
    std::istringstream lines(run.out);
    std::string line;
    // Drops the heading, already checked above, so that the loop begins at the first entry.
    std::getline(lines, line);
    // The entries come in pairs, one, two and three days after the clock's start. Times are listed
    // to the minute, so the single step between start and quit does not show.
    for (const char* day : {"2025-01-07 10:00", "2025-01-07 10:00", "2025-01-08 10:00",
                            "2025-01-08 10:00", "2025-01-09 10:00", "2025-01-09 10:00"}) {
        std::getline(lines, line);
        EXPECT_TRUE(line.starts_with(std::string(day) + "  notif1  ")) << line;
    }
}

TEST(NotificationsTool, AFolderWithoutTheFileHasNonePendingAndABrokenFileIsAnError) {
    TempFolder folder;
    // This has to come before the file is written below, while the folder has none.
    EXPECT_EQ(List(folder.path()).out, "no notifications pending\n");
    Files files(folder.path(), folder.path() + "/cache", SystemFileOps(), false);
    // The array lacks its closing bracket, so the file exists but does not parse; that must not
    // pass for an empty list.
    ASSERT_TRUE(files.Replace(folder.path() + "/notifications.json", std::string_view("[1, 2")));
    const ToolRun run = List(folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_NE(run.err.find("notifications.json"), std::string::npos) << run.err;
}

TEST(NotificationsTool, TheCommandLineTakesOnlyTheDataFolder) {
    std::string error;
    const auto plain = ParseOptions({"notifications"}, error);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->notificationsTool);
    const auto named = ParseOptions({"notifications", "--data-dir", "/tmp/z"}, error);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->dataDir, "/tmp/z");
    // Each case spoils the command in one way: an option it does not take, a missing folder name,
    // an empty one, a stray word.
    for (const auto& bad :
         std::vector<std::vector<std::string>>{{"notifications", "--seed", "3"},
                                               {"notifications", "--data-dir"},
                                               {"notifications", "--data-dir", ""},
                                               {"notifications", "extra"}}) {
        EXPECT_FALSE(ParseOptions(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
