// The game's data files: every player-visible text in both languages, the catalogue of sound
// effects and music tracks, and the configuration values. All are checked when loaded; a
// fault names the file and the entry.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/sound.h"

// The languages, in the order of every text's entries.
constexpr int kLanguageCount = 2;

struct ContentData {
    std::map<std::string, std::array<std::string, kLanguageCount>> texts;
    nlohmann::json config;
    // From data/sounds.json: clips are named by paths inside the assets folder.
    std::vector<Sound> effects;
    std::vector<Sound> music;

    // The text under the key in the language (0 English, 1 Polish); the key itself when
    // absent, so a missing text shows up on screen rather than as a blank.
    const std::string& Text(const std::string& key, int language) const;
    // A number from the configuration, or the fallback.
    double ConfigNumber(const std::string& key, double fallback) const;
};

// Reads every text file of data/texts/, data/sounds.json and config.json from the content folder.
// On a fault, returns nothing and sets error to one line naming the file and the entry.
std::optional<ContentData> LoadContentData(const std::string& folder, std::string& error);

// Where the content files are: the ZUMBLY_CONTENT variable, else the build's own folder.
std::string DefaultContentFolder();
