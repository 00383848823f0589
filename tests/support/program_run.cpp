/*
 * Turns a ProgramCall into a spawned child process and its wait status into one number. The
 * chained setters fill the call, StartProgram builds the argument and environment arrays from it,
 * and WaitForExit collects the child. RunProgram joins the two and reads the output files back.
 * RunInShell goes its own way through popen, for command lines that need a shell.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/file_text.h"

extern char** environ;

namespace {

std::vector<std::string> Environment(const ProgramCall& call) {
    std::vector<std::string> env(call.variables);  // the first of a name is the one looked up
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        // The equals sign keeps the match to whole names: unsetting HOME drops HOME=/root but
        // keeps HOMEPAGE=x. Only inherited entries are tested, so a variable given through With
        // stays even when its name is unset too.
        for (const auto& name : call.unset)
            dropped = dropped || entry.starts_with(name + "=");
        if (!dropped) env.push_back(entry);
    }
    return env;
}

// The pointers lead into the strings of words, so that vector must outlive them unchanged. The
// closing null ends the list, as spawning requires.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (auto& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string OutputFile(const ProgramCall& call, const char* stream) {
    if (call.outputFolder.empty()) return "/dev/null";
    return call.outputFolder + "/" + call.name + stream;
}

}  // namespace

ProgramCall& ProgramCall::With(std::vector<std::string> added) {
    variables.insert(variables.end(), added.begin(), added.end());
    return *this;
}

ProgramCall& ProgramCall::Without(std::vector<std::string> names) {
    unset.insert(unset.end(), names.begin(), names.end());
    return *this;
}

ProgramCall& ProgramCall::WorkingIn(std::string folder) {
    workFolder = std::move(folder);
    return *this;
}

ProgramCall& ProgramCall::InItsOwnGroup() {
    ownGroup = true;
    return *this;
}

ProgramCall& ProgramCall::OutputTo(std::string folder, std::string tag) {
    outputFolder = std::move(folder);
    name = std::move(tag);
    return *this;
}

ProgramCall& ProgramCall::SharingOurOutput() {
    sharesOurOutput = true;
    return *this;
}

int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

pid_t StartProgram(const ProgramCall& call) {
    std::vector<std::string> argvWords{call.program};
    argvWords.insert(argvWords.end(), call.args.begin(), call.args.end());
    std::vector<std::string> envWords = Environment(call);
    std::vector<char*> argv = Pointers(argvWords), envp = Pointers(envWords);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!call.sharesOurOutput) {
        const int flags = O_WRONLY | O_CREAT | O_TRUNC;
        posix_spawn_file_actions_addopen(&actions, 1, OutputFile(call, ".out").c_str(), flags,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, OutputFile(call, ".err").c_str(), flags,
                                         0600);
    }
    // File actions run in the order they were added: the output files open before the change of
    // folder, so a relative output folder is taken from our directory, not the child's.
    if (!call.workFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, call.workFolder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (call.ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child's pid the id of its new group.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, call.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    // The -1 of a failed start must stop here, since waitpid would take it as any child of ours.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return ExitCode(status);
}

ProgramRun RunProgram(const ProgramCall& call) {
    ProgramRun run;
    run.code = WaitForExit(StartProgram(call));
    if (!call.outputFolder.empty()) {
        run.out = ReadText(OutputFile(call, ".out"));
        run.err = ReadText(OutputFile(call, ".err"));
    }
    return run;
}

ProgramRun RunInShell(const std::string& command) {
    ProgramRun run;
    std::string errorFile = (std::filesystem::temp_directory_path() / "zumbly-err-XXXXXX").string();
    const int errorHandle = mkstemp(errorFile.data());
    if (errorHandle < 0) return run;
    close(errorHandle);
    // The newline ends the command before the closing brace, even if it finishes with a comment. A
    // redirection inside the braces wins over the outer one.
    FILE* pipe = popen(("{ " + command + "\n} 2>" + errorFile).c_str(), "r");
    if (pipe) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.out.append(buffer, n);
        run.code = ExitCode(pclose(pipe));
    }
    run.err = ReadText(errorFile);
    unlink(errorFile.c_str());
    return run;
}
