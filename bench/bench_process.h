// The real zumbly executable run from a benchmark, as a player or a test would start it:
// spawned, waited for, its output thrown away.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

extern char** environ;

// Runs the program with these arguments, and these variables on top of ours; its exit code,
// or -1 when it could not be started or did not exit by itself.
inline int RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& variables = {}) {
    std::vector<std::string> env(variables);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs zumbly so, through zumbly_peak_rss (beside it), with its peak resident memory in MB.
inline int RunMeasured(const std::vector<std::string>& args,
                       const std::vector<std::string>& variables, const std::string& folder,
                       double& peakMb) {
    const std::string out = folder + "/peak_rss_kb.txt";
    std::vector<std::string> launched{out, ZUMBLY_EXE};
    launched.insert(launched.end(), args.begin(), args.end());
    const int code = RunProgram(ZUMBLY_PEAK_RSS, launched, variables);
    long kb = 0;
    std::ifstream(out) >> kb;
    peakMb = kb / 1024.0;
    return code;
}
