// The game's data files: every player-visible text in both languages, the catalogues (video
// types, commenters, comment texts, upgrade rows, sponsors, sound effects and music tracks) and
// the configuration values. All are checked when loaded; a fault names the file and the entry.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/sound.h"
#include "economy/deals_container.h"
#include "economy/upgrade.h"
#include "videos/comments_handler.h"
#include "videos/video_to_choose.h"

// The languages, in the order of every text's entries.
constexpr int kLanguageCount = 2;

// One row of the upgrades panel, as data/upgrades.json gives it.
struct UpgradeRow {
    std::vector<std::string> upgradeName;  // the English one is the row's preference key
    std::vector<std::string> givesText;
    std::vector<std::string> lockedText;
    WhatUpgrade upg = WhatUpgrade::perClick;
    float cost = 0;  // the first price
    float clickPower = 0;
    int requiredLevel = 1;
};

struct ContentData {
    std::map<std::string, std::array<std::string, kLanguageCount>> texts;
    std::vector<User> users;        // data/commenters.json
    std::vector<Comment> comments;  // data/comments.json
    // The video types of the publishing screen, from data/videos.json.
    std::vector<VideoToChoose> videoTypes;
    // The rows of the upgrades panel, from data/upgrades.json.
    std::vector<UpgradeRow> upgrades;
    // The sponsor offers of the deals panel, from data/deals.json.
    std::vector<Deal> sponsors;
    // From data/sounds.json: clips are named by paths inside the assets folder.
    std::vector<Sound> effects;
    std::vector<Sound> music;
    nlohmann::json config;

    // The text under the key in the language (0 English, 1 Polish); the key itself when
    // absent, so a missing text shows up on screen rather than as a blank.
    const std::string& Text(const std::string& key, int language) const;
    // The text under the key in every language, English first; the key itself when absent.
    std::vector<std::string> Texts(const std::string& key) const;
    // A text from the configuration (an address, an identifier), or the fallback.
    std::string ConfigText(const std::string& key, const std::string& fallback) const;
};

// Reads every text file of data/texts/, the catalogues of data/ and config.json from the
// content folder. On a fault, returns nothing and sets error to one line naming the file and
// the entry.
std::optional<ContentData> LoadContentData(const std::string& folder, std::string& error);

// The bytes of a file as a JSON object. On a fault, returns nothing and sets error to one line
// naming the file and the line ("config.json:4: not valid JSON: syntax error ...").
std::optional<nlohmann::json> ParseJsonObject(std::span<const uint8_t> bytes,
                                              const std::string& path, std::string& error);

// How a fault names the entry at index (from 0) of a catalogue: counted from 1, as a player
// reading the file counts them ("row 3").
std::string CatalogueEntry(const char* word, size_t index);

// Where the content files are: the ZUMBLY_CONTENT variable, else the build's own folder.
std::string DefaultContentFolder();
