// The zumbly executable loads only what a run uses: a headless run and the save tools load no
// window, sound, clip or web library (the dynamic linker's own list of the files it loads is
// read, LD_DEBUG=files); a run that reaches the network loads the web client module, and
// without a working module plays offline after one line naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/save_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

std::string WriteScript(const TempFolder& folder, const std::string& text) {
    const std::string path = folder.path() + "/script.txt";
    std::ofstream(path) << text;
    return path;
}

// Loaded libraries are named in LD_DEBUG's "file=NAME" lines.
bool Loaded(const ProgramRun& run, const std::string& library) {
    return run.err.find("file=" + library) != std::string::npos ||
           run.err.find("/" + library) != std::string::npos;
}

const std::vector<std::string> kWindowAndWebLibraries = {
    "libSDL2", "libavcodec", "libavformat", "libswscale", "libcurl", "zumbly_window"};

struct LeanRun {
    const char* name;
    // The arguments after the executable; SCRIPT and DATA stand for the test's own files.
    std::string args;
};

class LeanStart : public ::testing::TestWithParam<LeanRun> {};

TEST_P(LeanStart, LoadsNoWindowSoundClipOrWebLibrary) {
    TempFolder folder;
    std::string args = GetParam().args;
    const auto put = [&args](const std::string& word, const std::string& value) {
        if (const size_t at = args.find(word); at != std::string::npos)
            args.replace(at, word.size(), value);
    };
    put("SCRIPT", WriteScript(folder, "frames 2\nquit\n"));
    const std::vector<uint8_t> save = WriteVideoList({Video(1, 2, 3, 4, 5, "a video", false, 6)});
    std::ofstream(folder.path() + "/save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()),
               static_cast<std::streamsize>(save.size()));
    put("SAVE", folder.path() + "/save.dat");
    put("DATA", folder.path() + "/data");

    const ProgramRun run =
        RunInShell("LD_DEBUG=files " + std::string(ZUMBLY_EXE) + " " + args + " >/dev/null");
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_TRUE(Loaded(run, "libstdc++"))
        << "the linker's list was read: " << run.err.substr(0, 500);
    for (const std::string& library : kWindowAndWebLibraries)
        EXPECT_FALSE(Loaded(run, library)) << library;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LeanStart,
    ::testing::Values(LeanRun{"Headless", "--headless --script SCRIPT --data-dir DATA"},
                      LeanRun{"SaveCheck", "save check SAVE"},
                      LeanRun{"SaveDump", "save dump SAVE"}, LeanRun{"Help", "--help"}),
    [](const auto& info) { return std::string(info.param.name); });

// An address nothing answers: the run asks once, fails, and plays on.
constexpr const char* kDeadWorldTime = "http://127.0.0.1:9/time";

TEST(WebClientModule, AHeadlessRunGivenAWorldTimeServiceLoadsCurlButNoWindow) {
    TempFolder folder;
    const ProgramRun run =
        RunInShell("LD_DEBUG=files " + std::string(ZUMBLY_EXE) + " --headless --script " +
                   WriteScript(folder, "frames 2\nquit\n") + " --data-dir " + folder.path() +
                   "/data --world-time " + kDeadWorldTime + " >/dev/null");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(Loaded(run, "zumbly_web.so"));
    EXPECT_TRUE(Loaded(run, "libcurl"));
    EXPECT_FALSE(Loaded(run, "libSDL2"));
    EXPECT_FALSE(Loaded(run, "libavcodec"));
    EXPECT_EQ(run.err.find("playing offline"), std::string::npos) << run.err;
}

// A copy of zumbly alone in a folder, with what the case puts beside it as its web module.
class WebClientModuleFault : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(ZUMBLY_EXE, exe_); }
    ProgramRun RunWithWorldTime() {
        return RunInShell(exe_ + " --headless --script " +
                          WriteScript(folder_, "frames 2\nquit\n") + " --data-dir " +
                          folder_.path() + "/data --world-time " + kDeadWorldTime + " >/dev/null");
    }
    std::string module_path() const { return folder_.path() + "/zumbly_web.so"; }

    TempFolder folder_;
    const std::string exe_ = folder_.path() + "/zumbly";
};

TEST_F(WebClientModuleFault, AMissingModuleMeansOfflinePlayAfterOneLineNamingIt) {
    const ProgramRun run = RunWithWorldTime();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("zumbly: playing offline: cannot load the web client module: " +
                           module_path()),
              std::string::npos)
        << run.err;
}

TEST_F(WebClientModuleFault, ABrokenModuleMeansOfflinePlayAfterOneLineNamingIt) {
    std::ofstream(module_path()) << "not a library\n";
    const ProgramRun run = RunWithWorldTime();
    EXPECT_EQ(run.code, 0) << run.err;
    const size_t line = run.err.find("zumbly: playing offline: ");
    ASSERT_NE(line, std::string::npos) << run.err;
    const std::string said = run.err.substr(line, run.err.find('\n', line) - line);
    EXPECT_NE(said.find(module_path()), std::string::npos) << said;
}

}  // namespace
