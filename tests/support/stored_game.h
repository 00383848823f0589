// What a data folder holds, read straight from its two files: the preferences and the videos
// of the save file. A test compares it with what the folder held before and after a save.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/video.h"

struct StoredGame {
    nlohmann::json prefs;                      // discarded when the file cannot be read
    std::optional<std::vector<Video>> videos;  // nothing when the save file cannot be read

    // Reads the folder's "prefs.json" and "data".
    static StoredGame Read(const std::string& dataFolder);
    bool operator==(const StoredGame&) const = default;
};

void PrintTo(const StoredGame& game, std::ostream* out);

// Copies a whole data folder, replacing the target.
void CopyFolder(const std::string& from, const std::string& to);
// The names in the folder other than the game's own ("prefs.json", "data", "cache"): the
// leftovers of a replace that went wrong, or files kept aside.
std::vector<std::string> StrayFiles(const std::string& folder);
