// The zumbly command's faults as a player or a caller meets them: each one clear line on the
// error stream, naming what is wrong, and its documented exit code; and what it says and does
// with a data folder it cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/options.h"
#include "tests/support/program_run.h"
#include "tests/support/readme_block.h"
#include "tests/support/temp_folder.h"

namespace {

struct Said {
    int code = -1;
    std::string errors;
};

// Runs zumbly with the arguments through the shell; SCRIPT, DATA and DIR stand for a script
// that plays two frames, a fresh data folder and the test's folder.
Said RunZumbly(const TempFolder& folder, std::string args, const std::string& environment = "") {
    const auto put = [&args](const std::string& word, const std::string& value) {
        for (size_t at; (at = args.find(word)) != std::string::npos;)
            args.replace(at, word.size(), value);
    };
    const std::string script = folder.path() + "/script.txt";
    std::ofstream(script) << "frames 2\nquit\n";
    put("SCRIPT", script);
    put("DATA", folder.path() + "/data");
    put("DIR", folder.path());
    const ProgramRun run = RunInShell(environment + " " + ZUMBLY_EXE + " " + args + " >/dev/null");
    return {run.code, run.err};
}

struct Fault {
    const char* name;
    std::string args;
    int code;
    std::string line;             // the whole line said; DIR stands for the test's folder
    std::string configFile = {};  // written as DIR/config.json first, when given
    std::string environment = {};
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class CommandLineFault : public ::testing::TestWithParam<Fault> {};

TEST_P(CommandLineFault, IsOneLineNamingItAndItsExitCode) {
    TempFolder folder;
    const Fault& fault = GetParam();
    if (!fault.configFile.empty())
        std::ofstream(folder.path() + "/config.json") << fault.configFile;
    std::ofstream(folder.path() + "/a-file") << "not a folder\n";
    std::string environment = fault.environment;
    if (const size_t at = environment.find("DIR"); at != std::string::npos)
        environment.replace(at, 3, folder.path());
    const Said said = RunZumbly(folder, fault.args, environment);
    std::string line = fault.line;
    for (size_t at; (at = line.find("DIR")) != std::string::npos;)
        line.replace(at, 3, folder.path());
    EXPECT_EQ(said.code, fault.code);
    EXPECT_EQ(said.errors, "zumbly: " + line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CommandLineFault,
    ::testing::Values(
        Fault{"UnknownOption", "--fast", kExitUsage, "unknown argument: --fast (see --help)"},
        Fault{"MissingValue", "--headless --script", kExitUsage, "--script needs a value (FILE)"},
        Fault{"BadScreen", "--screen big", kExitUsage,
              "--screen: expected WIDTHxHEIGHT, such as 1080x2400: big"},
        Fault{"HeadlessWithoutScript", "--headless", kExitUsage, "--headless needs --script FILE"},
        Fault{"DataFolderIsAFile", "--headless --script SCRIPT --data-dir DIR/a-file",
              kExitDataFolder, "the data folder DIR/a-file is not a folder"},
        Fault{"ConfigurationThatDoesNotParse",
              "--headless --script SCRIPT --data-dir DATA --config DIR/config.json",
              kExitConfiguration,
              "DIR/config.json:3: not valid JSON: syntax error while parsing object separator - "
              "unexpected number literal; expected ':'",
              "{\n  \"autosaveSeconds\": 5,\n  \"worldTimeUrl\" 3\n}\n"},
        Fault{"ConfigurationWithAnUnknownKey",
              "--headless --script SCRIPT --data-dir DATA --config DIR/config.json",
              kExitConfiguration,
              "DIR/config.json: \"autoSaveSeconds\" is not a setting of the game (see zumbly "
              "--help)",
              "{\"autoSaveSeconds\": 5}"},
        Fault{"ConfigurationWithAValueOfTheWrongKind",
              "--headless --script SCRIPT --data-dir DATA --config DIR/config.json",
              kExitConfiguration, "DIR/config.json: \"autosaveSeconds\" must be a number",
              "{\"autosaveSeconds\": \"often\"}"},
        Fault{"MissingConfigurationFile",
              "--headless --script SCRIPT --data-dir DATA --config DIR/none.json",
              kExitConfiguration, "cannot read DIR/none.json: No such file or directory"},
        Fault{"MissingContentFolder", "--headless --script SCRIPT --data-dir DATA",
              kExitMissingFiles,
              "the content folder DIR/gone is missing or unreadable (build the game again)", "",
              "ZUMBLY_CONTENT=DIR/gone"}),
    [](const auto& info) { return std::string(info.param.name); });

// A player's own configuration file counts for play, never for a script run unless named: a
// script plays the same for everyone.
TEST(PlayerConfiguration, AScriptRunTakesOnlyTheFileItIsGiven) {
    TempFolder folder;
    const std::string configFolder = folder.path() + "/config/zumbly";
    std::filesystem::create_directories(configFolder);
    std::ofstream(configFolder + "/config.json") << "{broken";
    const std::string home = "XDG_CONFIG_HOME=" + folder.path() + "/config";
    EXPECT_EQ(RunZumbly(folder, "--headless --script SCRIPT --data-dir DATA", home).code, kExitOk);
    EXPECT_EQ(RunZumbly(folder,
                        "--headless --script SCRIPT --data-dir DATA --config " + configFolder +
                            "/config.json",
                        home)
                  .code,
              kExitConfiguration);
}

// Permission bits do not stop root, so the test reads a folder it may not enter only as
// another user.
TEST(DataFolder, OneThatCannotBeReadEndsTheRunNamingIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    TempFolder folder;
    const std::string locked = folder.path() + "/locked";
    mkdir(locked.c_str(), 0);
    const Said said = RunZumbly(folder, "--headless --script SCRIPT --data-dir " + locked);
    chmod(locked.c_str(), 0700);
    EXPECT_EQ(said.code, kExitDataFolder);
    EXPECT_EQ(said.errors,
              "zumbly: the data folder " + locked + " cannot be read: Permission denied\n");
}

// A folder the game may not write is said once, at the start; the play goes on with the notice
// on screen through its autosaves, none of which warns or leaves a file there.
TEST(DataFolder, OneThatCannotBeWrittenIsSaidOnceAndThePlayGoesOn) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    TempFolder folder;
    const std::string locked = folder.path() + "/locked";
    mkdir(locked.c_str(), 0500);
    std::ofstream(folder.path() + "/play.txt")
        << "frames 1300\nexpect SavingNotice.active true\nquit\n";  // two autosaves
    const Said said = RunZumbly(folder, "--headless --script DIR/play.txt --data-dir " + locked);
    const bool empty = std::filesystem::is_empty(locked);
    chmod(locked.c_str(), 0700);
    EXPECT_EQ(said.code, kExitOk) << said.errors;
    EXPECT_TRUE(empty);
    std::istringstream lines(said.errors);
    std::vector<std::string> told;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("zumbly:") ||
            (line.starts_with("warning:") && line != "warning: random clip"))
            told.push_back(line);
    EXPECT_EQ(told, std::vector<std::string>{"zumbly: the data folder " + locked +
                                             " cannot be written: Permission denied; playing on "
                                             "without saving progress"});
}

TEST(Version, NamesTheBuildsVersion) {
    TempFolder folder;
    const ProgramRun run = RunProgram(ProgramCall({"--version"}).OutputTo(folder.path()));
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.starts_with("zumbly 0.")) << run.out;
}

// The README lists the options as --help does, word for word.
TEST(OptionsHelp, TheReadmesListIsTheHelpText) {
    EXPECT_EQ(ReadmeBlock("Options:"), OptionsHelp());
    EXPECT_NE(UsageText().find(OptionsHelp()), std::string::npos);
    // One line each: a reader finds an option by its first word.
    std::istringstream lines(OptionsHelp());
    std::string line;
    for (std::getline(lines, line); std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("  --") && line.size() <= 100) << line;
}

}  // namespace
