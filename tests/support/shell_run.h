// A command run through the shell, as a player would type it.
#pragma once

#include <string>

struct ShellRun {
    int code = -1;    // the exit code; -1 when the command did not exit by itself
    std::string out;  // what it wrote to its standard output
};

// Runs the command and collects its standard output; the command redirects the rest.
ShellRun RunInShell(const std::string& command);
