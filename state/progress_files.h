// A player's whole progress as it lies on disk: the bytes of the preference store
// ("prefs.json") and of the save file ("data") of one folder. Backups, export and import move
// these two files together and check that they read back cleanly before they trust them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

inline constexpr const char* kPrefsFileName = "prefs.json";
inline constexpr const char* kSaveFileName = "data";

struct ProgressFiles {
    std::vector<uint8_t> prefs;
    // A game that never published a video has no save file yet.
    std::optional<std::vector<uint8_t>> save;
};

// What a player recognises a progress by.
struct ProgressSummary {
    int level = 1;
    float money = 0;
    size_t videos = 0;
};

// The two files of the folder, or nothing with why naming the file and the reason. A folder
// with no preference store holds no progress.
std::optional<ProgressFiles> ReadProgressFiles(const std::string& folder, std::string& why);

// The level, money and video count the files hold when both read cleanly: the preferences as
// a store, the save as a list of videos. Otherwise nothing, and why says which does not.
std::optional<ProgressSummary> Summarise(const ProgressFiles& files, std::string& why);

// Writes both files into the folder crash-safely, the save first: should the second write
// fail, the preferences still match a save the game knows how to load. A progress without a
// save file removes the folder's one.
FileResult WriteProgressFiles(Files& files, const std::string& folder,
                              const ProgressFiles& progress);

// "level 5, $123.4, 12 videos"
std::string Describe(const ProgressSummary& summary);
