// world_time_server: the tests' world-time service for runs by hand and scripted runs.
//
//   world_time_server --datetime 2024-03-05T12:00:00.250000+01:00 [--seconds N] [-- COMMAND...]
//
// Serves on 127.0.0.1 at a free port and prints its address. With a command, runs it with
// "--world-time ADDRESS" added and exits with its status; without, serves for N seconds
// (default 60) and stops by itself.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/option_table.h"
#include "app/parse_number.h"
#include "tests/platform/curl/world_time_server.h"
#include "tests/support/program_run.h"

namespace {

int RunWithServer(std::vector<std::string> command, const std::string& url) {
    command.push_back("--world-time");
    command.push_back(url);
    const std::string program = command.front();
    command.erase(command.begin());
    const pid_t child = StartProgram(ProgramCall(command, program).SharingOurOutput());
    if (child < 0) {
        std::cerr << "world_time_server: cannot run " << program << "\n";
        return 1;
    }
    const int code = WaitForExit(child);
    return code < 0 ? 1 : code;
}

struct ServerOptions {
    std::string datetime = "2024-03-05T12:00:00.000000+01:00";
    int seconds = 60;
};

const OptionTable<ServerOptions>& Table() {
    static const OptionTable<ServerOptions> table(
        "world_time_server", "world_time_server [--datetime TIME] [--seconds N] [-- COMMAND...]",
        {
            {"--datetime", "TIME", "the clock it serves (default 2024-03-05T12:00:00.000000+01:00)",
             [](ServerOptions& o, const std::string& v) {
                 o.datetime = v;
                 return std::string();
             }},
            {"--seconds", "N", "without a command, how long it serves (default 60)",
             [](ServerOptions& o, const std::string& v) -> std::string {
                 if (ParseNumber(v, o.seconds) && o.seconds >= 0) return {};
                 return "--seconds must be a whole number: " + v;
             }},
        });
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::vector<std::string> command;
    if (int code = 0; !Table().ParseCommandLine(argc, argv, options, code, &command)) return code;
    if (!command.empty() && std::find(argv, argv + argc, std::string("--")) == argv + argc)
        return Table().Refuse("unknown argument: " + command.front() + " (see --help)");
    WorldTimeServer server;
    if (!server.listening()) {
        std::cerr << "world_time_server: cannot listen on 127.0.0.1\n";
        return 1;
    }
    server.SetDateTime(options.datetime);
    std::cout << server.Url() << std::endl;
    if (!command.empty()) return RunWithServer(command, server.Url());
    std::this_thread::sleep_for(std::chrono::seconds(options.seconds));
    return 0;
}
