// One game per data folder: a second game started on a folder in use says so in one line and
// exits with its code while the first plays on and saves whole; the save tools read the
// folder's save while a game holds it, and those that would replace it refuse as a second game.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/exit_codes.h"
#include "platform/files.h"
#include "state/save_file.h"
#include "tests/support/file_text.h"
#include "tests/support/game_on_disk.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Starts the executable with the arguments, its output into files of the folder.
pid_t Start(const std::vector<std::string>& args, const std::string& folder,
            const std::string& tag) {
    const pid_t pid = StartProgram(ProgramCall(args).OutputTo(folder, tag));
    EXPECT_GT(pid, 0);
    return pid;
}

ProgramRun RunToItsEnd(const std::vector<std::string>& args, const std::string& folder,
                       const std::string& tag) {
    return RunProgram(ProgramCall(args).OutputTo(folder, tag));
}

void Write(int pipe, const std::string& lines) {
    ASSERT_EQ(::write(pipe, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
}

// A game on the data folder that reads its script from a pipe, so that it plays for as long as
// the test likes; pipe is the end the test writes, opened once the game holds the folder.
pid_t StartFedGame(const std::string& folder, const std::string& data, const std::string& tag,
                   int& pipe) {
    const std::string script = folder + "/" + tag + ".txt";
    EXPECT_EQ(mkfifo(script.c_str(), 0600), 0);
    const pid_t game = Start({"--headless", "--script", script, "--data-dir", data}, folder, tag);
    pipe = ::open(script.c_str(), O_WRONLY);
    return game;
}

TEST(DataFolderLock, ASecondGameOnTheFolderSaysSoAndTheFirstOnesSaveIsWhole) {
    TempFolder temp;
    const std::string data = temp.path() + "/data";
    {
        GameOnDisk game(data);
        for (int i = 0; i < 3; ++i)
            game.state().CreateVideo(1, 1, 2, 3, 4, "video " + std::to_string(i), 5);
        game.state().Save();
        game.Step();
    }
    // The first game reads its script from a pipe, so it plays for as long as the test likes.
    int pipe = -1;
    const pid_t first = StartFedGame(temp.path(), data, "first", pipe);
    ASSERT_GE(pipe, 0);
    Write(pipe, "frames 1\nset money 77\nframes 700\n");

    std::ofstream(temp.path() + "/second.txt") << "frames 1\nset money 5\nframes 700\nquit\n";
    const ProgramRun second =
        RunToItsEnd({"--headless", "--script", temp.path() + "/second.txt", "--data-dir", data},
                    temp.path(), "second");
    EXPECT_EQ(second.code, kExitFolderInUse);
    EXPECT_EQ(second.err, "zumbly: the data folder " + data + " is in use by another game\n");

    // The save tools read the save as it stands, lock or no lock.
    const ProgramRun check = RunToItsEnd({"save", "check", data + "/data"}, temp.path(), "check");
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(check.out, data + "/data: a list of 3 videos\n");

    Write(pipe, "set money 88\nframes 700\nquit\n");
    ::close(pipe);
    EXPECT_EQ(WaitForExit(first), 0) << ReadText(temp.path() + "/first.err");

    const auto bytes = Files::Read(data + "/data");
    ASSERT_TRUE(bytes);
    const auto videos = ReadVideoList(*bytes);
    ASSERT_TRUE(videos) << videos.error().ToString();
    ASSERT_EQ(videos->size(), 3u);
    EXPECT_EQ(videos.value()[2].Description, "video 2");
    const auto prefs = nlohmann::json::parse(ReadText(data + "/prefs.json"));
    EXPECT_EQ(prefs["money"]["float"], 88);
    EXPECT_EQ(prefs["videos"]["int"], 3);

    // Once the first game has ended, the folder is free again.
    const ProgramRun after =
        RunToItsEnd({"--headless", "--script", temp.path() + "/second.txt", "--data-dir", data},
                    temp.path(), "after");
    EXPECT_EQ(after.code, 0) << after.err;
}

TEST(DataFolderLock, RestoreAndImportRefuseWhileAGamePlaysOnTheFolder) {
    TempFolder temp;
    const std::string data = temp.path() + "/data";
    {
        GameOnDisk game(data);
        game.state().CreateVideo(1, 1, 2, 3, 4, "film", 5);
        game.state().Save();
        game.Step();
    }
    const ProgramRun exported =
        RunToItsEnd({"save", "export", "--data-dir", data}, temp.path(), "x");
    ASSERT_EQ(exported.code, 0) << exported.err;
    std::ofstream(temp.path() + "/line.txt") << exported.out;

    int pipe = -1;
    const pid_t game = StartFedGame(temp.path(), data, "game", pipe);
    ASSERT_GE(pipe, 0);
    Write(pipe, "frames 1\n");
    const std::string refusal = "zumbly: the data folder " + data + " is in use by another game\n";
    const std::vector<std::vector<std::string>> writers = {
        {"save", "restore", "1", "--data-dir", data},
        {"save", "import", "--yes", temp.path() + "/line.txt", "--data-dir", data}};
    for (const auto& args : writers) {
        const std::string before = ReadText(data + "/prefs.json");
        const ProgramRun refused = RunToItsEnd(args, temp.path(), "refused");
        EXPECT_EQ(refused.code, kExitFolderInUse) << args[1];
        EXPECT_EQ(refused.err, refusal);
        EXPECT_EQ(ReadText(data + "/prefs.json"), before);
    }
    // Looking at a line or the backups writes nothing and goes ahead.
    EXPECT_EQ(RunToItsEnd({"save", "import", temp.path() + "/line.txt", "--data-dir", data},
                          temp.path(), "look")
                  .code,
              0);
    Write(pipe, "quit\n");
    ::close(pipe);
    EXPECT_EQ(WaitForExit(game), 0) << ReadText(temp.path() + "/game.err");

    for (const auto& args : writers) {
        const ProgramRun done = RunToItsEnd(args, temp.path(), "done");
        EXPECT_EQ(done.code, 0) << done.err;
    }
}

}  // namespace
