/*
 * Starts the executable as a child process with a filtered copy of this process's environment,
 * blocks until it ends, then reads its stderr back from a file.
 */
#include "tests/platform/sdl/run_zumbly.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

extern char** environ;

int RunZumbly(const std::vector<std::string>& args, const std::string& folder, std::string& errors,
              const std::vector<std::string>& unset) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        // The "=" makes the whole name match: unsetting HOME keeps HOMEPATH.
        for (const auto& name : unset)
            dropped = dropped || entry.starts_with(name + "=");
        if (!dropped) env.push_back(entry);
    }
    std::vector<char*> argv{const_cast<char*>(ZUMBLY_EXE)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Pointers are taken only once env is complete, since growing it could move its strings.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string errorFile = folder + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating keeps an earlier run's errors in the same folder out of this result.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZUMBLY_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // No child exists to wait for, and errors keeps its old content.
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(errorFile);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
