// The player's own configuration file: JSON whose values take the place of the game's
// (content/config.json), such as another world-time service or autosave interval. Only the
// game's own keys, each with a value of its kind, are taken, so that a typo is told, not
// ignored.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// $XDG_CONFIG_HOME/zumbly/config.json, by default ~/.config/zumbly/config.json.
std::string DefaultPlayerConfigFile();

// Lays the file's values over config. On a fault, returns false and sets error to one line
// naming the file and the line or the key; a missing file is a fault only when required.
bool ApplyPlayerConfig(const std::string& path, bool required, nlohmann::json& config,
                       std::string& error);
