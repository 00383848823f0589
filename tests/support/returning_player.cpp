/*
 * Sets the first-run keys either through a live Prefs object or by writing the preferences file
 * directly.
 */
#include "tests/support/returning_player.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/prefs.h"

void MakeReturningPlayer(Prefs& prefs) {
    for (const char* key : kReturningPlayerKeys)
        prefs.SetInt(key, 1);
}

void WriteReturningPlayer(const std::string& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    nlohmann::json prefs = nlohmann::json::object();
    // Each value is an object, as in "didTutorial":{"int":1}.
    for (const char* key : kReturningPlayerKeys)
        prefs[key] = {{"int", 1}};
    std::ofstream(dataFolder + "/prefs.json") << prefs.dump();
}
