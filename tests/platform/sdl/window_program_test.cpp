// zumbly starts the window program beside it for a window run; when that program is missing
// or is no program, zumbly says so in one line naming it, and exits with 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

class WindowProgramFault : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(ZUMBLY_EXE, exe_); }
    // A window run of the copy (SDL's dummy drivers come from the test's launcher); stderr.
    int RunWindow(std::string& errors) {
        const std::string script = folder_.path() + "/script.txt";
        std::ofstream(script) << "frames 2\nquit\n";
        const ProgramRun run = RunProgram(
            ProgramCall({"--script", script, "--data-dir", folder_.path() + "/data"}, exe_)
                .OutputTo(folder_.path()));
        errors = run.err;
        return run.code;
    }
    std::string program() const { return folder_.path() + "/zumbly_window"; }

    TempFolder folder_;
    const std::string exe_ = folder_.path() + "/zumbly";
};

TEST_F(WindowProgramFault, AMissingWindowProgramIsOneLineNamingIt) {
    std::string errors;
    EXPECT_EQ(RunWindow(errors), 66);  // a file of the install is missing
    EXPECT_EQ(errors, "zumbly: cannot start the window program " + program() +
                          ": No such file or directory\n");
}

TEST_F(WindowProgramFault, AWindowProgramThatIsNoProgramIsOneLineNamingIt) {
    std::ofstream(program()) << "not a program\n";
    chmod(program().c_str(), 0755);
    std::string errors;
    EXPECT_EQ(RunWindow(errors), 66);  // a file of the install is missing
    EXPECT_EQ(errors,
              "zumbly: cannot start the window program " + program() + ": Exec format error\n");
}

}  // namespace
