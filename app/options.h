// The command line of the zumbly executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;
    std::string dataDir;  // empty: the user's data folder
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string worldTime;   // the world-time service to ask instead of the configured one
    std::string config;      // the player's configuration file; empty: the default one, if any
    std::string frameTimes;  // where a window run writes each frame's timing; empty: nowhere
    std::vector<std::string> saveTool;  // the words after "save", when that tool is asked for
    bool notificationsTool = false;     // list the pending notifications of dataDir
};

// Reads the arguments after the program name. On a fault, returns nothing and sets error.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

// What --help prints.
std::string UsageText();
// Its list of options, one a line ("Options:" first), as the README shows it too.
std::string OptionsHelp();
