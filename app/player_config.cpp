/*
 * Finds the player's configuration file and lays its values over the game's own, one top-level key
 * at a time.
 */
#include "app/player_config.h"

#include <cstdlib>

#include "content/content_data.h"
#include "platform/files.h"

std::string DefaultPlayerConfigFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome == '/')  // a relative one is to be ignored, as XDG says
        return Files::Join(Files::Join(configHome, "zumbly"), "config.json");
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the path starts from the working folder.
    return Files::Join(Files::Join(home && *home ? home : ".", ".config/zumbly"), "config.json");
}

bool ApplyPlayerConfig(const std::string& path, bool required, nlohmann::json& config,
                       std::string& error) {
    if (!required && !Files::Occupied(path)) return true;
    std::string why;
    const auto bytes = Files::Read(path, &why);
    if (!bytes) {
        error = why;
        return false;
    }
    const auto values = ParseJsonObject(*bytes, path, error);
    if (!values) return false;
    // Each value is written as soon as its key passes, so when a later key is at fault config
    // already holds the earlier ones.
    for (const auto& [key, value] : values->items()) {
        if (key.starts_with('_')) continue;  // notes of the player's own
        const auto it = config.find(key);
        if (it == config.end()) {
            error = path + ": \"" + key + "\" is not a setting of the game (see zumbly --help)";
            return false;
        }
        // Whole numbers and fractions differ in type, so any number may replace any other: 0.5 is
        // taken where the game has 60, but "60" in quotes is not.
        if (it->type() != value.type() && !(it->is_number() && value.is_number())) {
            error = path + ": \"" + key + "\" must be " +
                    (it->is_number()   ? "a number"
                     : it->is_string() ? "a text"
                                       : it->type_name());
            return false;
        }
        *it = value;
    }
    return true;
}
