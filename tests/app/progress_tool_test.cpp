// `zumbly save backups | restore | export | import`: a player's progress listed, put back,
// carried as a line and loaded again, never replaced without a backup of what it replaces.
#include "app/progress_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/exit_codes.h"
#include "state/backups.h"
#include "state/save_file.h"
#include "tests/support/program_run.h"
#include "tests/support/returning_player.h"
#include "tests/support/stored_game.h"
#include "tests/support/temp_folder.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process with string streams in place of the console. The input is
// what the tool reads when a command names "-" as its file.
ToolRun Tool(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunProgressTool(args, in, out, err);
    return {status, out.str(), err.str()};
}

class ProgressTool : public ::testing::Test {
protected:
    // Writes the two files that make up a stored game, creating the folder if needed and replacing
    // what an earlier call wrote. The videos are all alike, so only their number tells one
    // progress from another. Both streams are temporaries that close at the end of their
    // statement, so the files are complete when the next step reads them.
    void WriteProgress(const std::string& folder, int level, float money, size_t videos) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/prefs.json")
            << nlohmann::json{{"level", {{"int", level}}}, {"money", {{"float", money}}}}.dump();
        std::vector<Video> list(videos, Video(1, 2, 3, 4, 5, "kot", false, 6));
        const auto bytes = WriteVideoList(list);
        std::ofstream(folder + "/data", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Must stay declared before the two paths below, which are built from it in declaration order.
    TempFolder temp_;
    const std::string from_ = temp_.path() + "/from";
    const std::string to_ = temp_.path() + "/to";
};

// The two folders differ in level, money and number of videos, so a file left behind or mixed up
// would show in the comparisons.
TEST_F(ProgressTool, ImportShowsWhatItWouldLoadAndReplacesOnlyWhenToldWithABackupFirst) {
    WriteProgress(from_, 7, 123.5f, 3);
    const ToolRun exported = Tool({"export", "--data-dir", from_});
    ASSERT_EQ(exported.status, 0) << exported.err;
    WriteProgress(to_, 2, 5, 1);
    const StoredGame before = StoredGame::Read(to_);

    // Without --yes the import only describes the line and mentions the option; the folder must
    // still equal the copy read before it.
    const ToolRun asked = Tool({"import", "-", "--data-dir", to_}, exported.out);
    EXPECT_EQ(asked.status, 0) << asked.err;
    EXPECT_NE(asked.out.find("level 7, $123.5, 3 videos"), std::string::npos) << asked.out;
    EXPECT_NE(asked.out.find("--yes"), std::string::npos);
    EXPECT_EQ(StoredGame::Read(to_), before);

    const ToolRun done = Tool({"import", "--yes", "-", "--data-dir", to_}, exported.out);
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(StoredGame::Read(to_), StoredGame::Read(from_));
    // Just one backup may exist here: the import that was only asked about must not have taken
    // one, and the real one must have kept the old progress whole.
    const auto kept = Backups(to_).List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(StoredGame::Read(kept[0].folder), before);
}

// A refused import must not leave a backup either, so the list is checked as well as the stored
// game. Counting the newlines holds the error to one line.
TEST_F(ProgressTool, ABadLineOrFolderIsOneLineAndChangesNothing) {
    WriteProgress(to_, 2, 5, 1);
    const StoredGame before = StoredGame::Read(to_);
    const ToolRun cut = Tool({"import", "--yes", "-", "--data-dir", to_}, "ZUMBLY1.0000");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
    EXPECT_EQ(StoredGame::Read(to_), before);
    EXPECT_TRUE(Backups(to_).List().empty());

    const ToolRun nothing = Tool({"export", "--data-dir", temp_.path() + "/none"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("no progress"), std::string::npos) << nothing.err;

    // In turn: no backup number, two numbers, a word that export does not take, and an option
    // without its value. These give the usage code, unlike the status 1 of a well-formed command
    // that fails.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"restore"}, {"restore", "1", "2"}, {"export", "x"}, {"backups", "--data-dir"}})
        EXPECT_EQ(Tool(args).status, kExitUsage) << args[0];
}

// Backups are numbered from the newest. The second is taken 3600 seconds after the first, so it is
// listed as number 1 at 23:13:20 with level 4, and number 2 is the one from 22:13:20 with level 3.
// Level 5 is only in the folder when the restore begins.
TEST_F(ProgressTool, RestorePutsTheNumberedBackupBack) {
    WriteProgress(to_, 3, 30, 2);
    Files files(to_, to_ + "/cache", SystemFileOps(), false);
    ASSERT_TRUE(Backups(to_).Take(files, 1'700'000'000));
    WriteProgress(to_, 4, 40, 3);
    ASSERT_TRUE(Backups(to_).Take(files, 1'700'003'600));
    WriteProgress(to_, 5, 50, 4);

    const ToolRun listed = Tool({"backups", "--data-dir", to_});
    EXPECT_EQ(listed.out,
              "1  2023-11-14 23:13:20 UTC  level 4, $40.0, 3 videos\n"
              "2  2023-11-14 22:13:20 UTC  level 3, $30.0, 2 videos\n");
    // This has to come before the restore that works, since that one adds a backup and so changes
    // the numbering.
    EXPECT_EQ(Tool({"restore", "3", "--data-dir", to_}).status, 1);
    const ToolRun restored = Tool({"restore", "2", "--data-dir", to_});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(StoredGame::Read(to_).prefs["level"]["int"], 3);
    // The progress it replaced is kept, as of when it was last written: the newest backup.
    EXPECT_EQ(Backups(to_).List().at(0).summary.level, 5);
}

int Shell(const std::string& command) {
    return RunInShell(command).code;
}

// With exceptions turned off, text that does not parse gives a discarded value instead of throwing
// from the parser.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Play, export, start from an empty folder, import: the game comes back as it was left.
TEST_F(ProgressTool, AJourneyCarriesTheGameToAnEmptyFolder) {
    WriteReturningPlayer(from_);
    const std::string play = temp_.path() + "/play.txt", look = temp_.path() + "/look.txt";
    const std::string played = temp_.path() + "/played.json";
    const std::string loaded = temp_.path() + "/loaded.json";
    const std::string line = temp_.path() + "/line.txt";
    std::ofstream(play) << "frames 130\ntap NewVidButton\nframes 30\ntap ChooseVid#2\n"
                           "type DescriptionInput Kot i ogórek 🐱\nframes 2\n"
                           "tap @VideoHandler.Publish\nframes 40\n"
                           "tap-at 540 900\ntap-at 540 900\ntap-at 540 900\n"
                           "frames 700\ndump "
                        << played << "\nquit\n";
    // The second game runs just two frames before its dump, so that it shows the game as loaded,
    // with little time for play to change it.
    std::ofstream(look) << "frames 2\ndump " << loaded << "\nquit\n";
    const std::string exe = ZUMBLY_EXE;
    ASSERT_EQ(Shell(exe + " --headless --script " + play + " --data-dir " + from_ + " 2>/dev/null"),
              0);
    ASSERT_EQ(Shell(exe + " save export --data-dir " + from_ + " > " + line), 0);
    ASSERT_EQ(Shell(exe + " save import --yes " + line + " --data-dir " + to_ + " >/dev/null"), 0);
    ASSERT_EQ(Shell(exe + " --headless --script " + look + " --data-dir " + to_ + " 2>/dev/null"),
              0);

    auto before = ReadJson(played), after = ReadJson(loaded);
    // Shows that the script did publish its video; otherwise the comparison below could pass on
    // two games in which nothing had happened.
    ASSERT_EQ(before["SaveScript"]["videos"].size(), 1u);
    EXPECT_EQ(after["SaveScript"], before["SaveScript"]);
    // The dump shows the autosave's count of the time played; the quit after it stored more.
    EXPECT_GT(after["prefs"]["statsSecondsPlayed"], before["prefs"]["statsSecondsPlayed"]);
    // The time played is known to differ, so it is taken out of both sides and all the other prefs
    // can be compared at once.
    before["prefs"].erase("statsSecondsPlayed");
    after["prefs"].erase("statsSecondsPlayed");
    EXPECT_EQ(after["prefs"], before["prefs"]);
}

}  // namespace
