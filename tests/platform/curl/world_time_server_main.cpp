// world_time_server: the tests' world-time service for runs by hand and scripted runs.
//
//   world_time_server --datetime 2024-03-05T12:00:00.250000+01:00 [--seconds N] [-- COMMAND...]
//
// Serves on 127.0.0.1 at a free port and prints its address. With a command, runs it with
// "--world-time ADDRESS" added and exits with its status; without, serves for N seconds
// (default 60) and stops by itself.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/curl/world_time_server.h"

namespace {

int RunWithServer(std::vector<std::string> command, const std::string& url) {
    command.push_back("--world-time");
    command.push_back(url);
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::cerr << "world_time_server: cannot run " << argv[0] << "\n";
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string datetime = "2024-03-05T12:00:00.000000+01:00";
    int seconds = 60;
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc) {
            std::cerr << "world_time_server: " << arg << " needs a value\n";
            return 2;
        }
        if (arg == "--datetime") {
            datetime = argv[++i];
        } else if (arg == "--seconds") {
            seconds = std::atoi(argv[++i]);
        } else {
            std::cerr << "world_time_server: unknown argument " << arg << "\n";
            return 2;
        }
    }
    WorldTimeServer server;
    if (!server.listening()) {
        std::cerr << "world_time_server: cannot listen on 127.0.0.1\n";
        return 1;
    }
    server.SetDateTime(datetime);
    std::cout << server.Url() << std::endl;
    if (!command.empty()) return RunWithServer(command, server.Url());
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return 0;
}
