// One game per data folder: a second game started on a folder in use says so in one line and
// exits with its code while the first plays on and saves whole; the save tools read the
// folder's save while a game holds it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/exit_codes.h"
#include "platform/files.h"
#include "state/save_file.h"
#include "tests/support/game_on_disk.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

std::string TextOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the executable with the arguments, its output into files of the folder.
pid_t Start(const std::vector<std::string>& args, const std::string& folder,
            const std::string& tag) {
    std::vector<char*> argv{const_cast<char*>(ZUMBLY_EXE)};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder + "/" + tag + ".out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (folder + "/" + tag + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, ZUMBLY_EXE, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct Finished {
    int code;
    std::string out;
    std::string errors;
};

Finished RunToItsEnd(const std::vector<std::string>& args, const std::string& folder,
                     const std::string& tag) {
    const int code = ExitCode(Start(args, folder, tag));
    return {code, TextOf(folder + "/" + tag + ".out"), TextOf(folder + "/" + tag + ".err")};
}

void Write(int pipe, const std::string& lines) {
    ASSERT_EQ(::write(pipe, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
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
    const std::string script = temp.path() + "/first.txt";
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    const pid_t first =
        Start({"--headless", "--script", script, "--data-dir", data}, temp.path(), "first");
    const int pipe = ::open(script.c_str(), O_WRONLY);  // once the game holds the folder
    ASSERT_GE(pipe, 0);
    Write(pipe, "frames 1\nset money 77\nframes 700\n");

    std::ofstream(temp.path() + "/second.txt") << "frames 1\nset money 5\nframes 700\nquit\n";
    const Finished second =
        RunToItsEnd({"--headless", "--script", temp.path() + "/second.txt", "--data-dir", data},
                    temp.path(), "second");
    EXPECT_EQ(second.code, kExitFolderInUse);
    EXPECT_EQ(second.errors, "zumbly: the data folder " + data + " is in use by another game\n");

    // The save tools read the save as it stands, lock or no lock.
    const Finished check = RunToItsEnd({"save", "check", data + "/data"}, temp.path(), "check");
    EXPECT_EQ(check.code, 0) << check.errors;
    EXPECT_EQ(check.out, data + "/data: a list of 3 videos\n");

    Write(pipe, "set money 88\nframes 700\nquit\n");
    ::close(pipe);
    EXPECT_EQ(ExitCode(first), 0) << TextOf(temp.path() + "/first.err");

    const auto bytes = Files::Read(data + "/data");
    ASSERT_TRUE(bytes);
    const auto videos = ReadVideoList(*bytes);
    ASSERT_TRUE(videos) << videos.error().ToString();
    ASSERT_EQ(videos->size(), 3u);
    EXPECT_EQ(videos.value()[2].Description, "video 2");
    const auto prefs = nlohmann::json::parse(TextOf(data + "/prefs.json"));
    EXPECT_EQ(prefs["money"]["float"], 88);
    EXPECT_EQ(prefs["videos"]["int"], 3);

    // Once the first game has ended, the folder is free again.
    const Finished after =
        RunToItsEnd({"--headless", "--script", temp.path() + "/second.txt", "--data-dir", data},
                    temp.path(), "after");
    EXPECT_EQ(after.code, 0) << after.errors;
}

}  // namespace
