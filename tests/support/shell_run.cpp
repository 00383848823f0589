/*
 * Runs a command through popen, reading its output to the end before pclose waits for the shell;
 * death by signal gives -1.
 */
#include "tests/support/shell_run.h"

#include <sys/wait.h>

#include <cstdio>

ShellRun RunInShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
