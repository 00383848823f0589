// The game's executables, and the tools around them, run from a test, a benchmark or a test
// tool as a player or a script starts them: spawned without a shell, with variables added to
// or taken out of our environment, their output into files of a folder or thrown away.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// What to run and how: ProgramCall({"--headless", "--script", file}).OutputTo(folder).
struct ProgramCall {
    explicit ProgramCall(std::vector<std::string> args = {}, std::string program = ZUMBLY_EXE)
        : program(std::move(program)), args(std::move(args)) {}

    // Variables (NAME=VALUE) over ours.
    ProgramCall& With(std::vector<std::string> added);
    // Names of ours the program does not get.
    ProgramCall& Without(std::vector<std::string> names);
    // Where it runs (else where we do).
    ProgramCall& WorkingIn(std::string folder);
    // A process group of its own, so that a kill reaches the programs it starts too.
    ProgramCall& InItsOwnGroup();
    // Its standard output and error into NAME.out and NAME.err in the folder (else nowhere).
    ProgramCall& OutputTo(std::string folder, std::string name = "run");
    // Its standard output and error where ours go (else nowhere).
    ProgramCall& SharingOurOutput();

    std::string program;
    std::vector<std::string> args;
    std::vector<std::string> variables;
    std::vector<std::string> unset;
    std::string workFolder;
    bool ownGroup = false;
    std::string outputFolder;
    std::string name = "run";
    bool sharesOurOutput = false;
};

struct ProgramRun {
    int code = -1;    // see ExitCode
    std::string out;  // its standard output, when it went to a file
    std::string err;  // its standard error, the same
};

// The exit code of a wait status: the program's own, 128 and the signal's number when a signal
// ended it (as the shell says it), -1 when there is no status.
int ExitCode(int status);

// Starts the program; -1 when it could not be started.
pid_t StartProgram(const ProgramCall& call);
// Waits for a started program to end; its exit code.
int WaitForExit(pid_t pid);
// Starts the program and waits for it; what it wrote is read back from its files.
ProgramRun RunProgram(const ProgramCall& call);

// A command line run through the shell, as a player types it: its standard output, and its
// standard error unless the command sends that elsewhere.
ProgramRun RunInShell(const std::string& command);
