// A file of JSON the game keeps in its data folder (the preferences, the reminders, the
// leaderboard): read whole without throwing, its shape checked by the one who reads it, a file
// that does not read or holds something else moved aside under a new name beside it with one
// warning (so that the next write cannot destroy what a player may want back), and written
// through the crash-safe replace.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/files.h"

class Log;

// The bytes as JSON, or nothing when they are not JSON. Throws nothing.
std::optional<nlohmann::json> ParseJson(std::span<const uint8_t> bytes);
// The file as JSON, or nothing with why set to one line naming the file and what is wrong.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& why);
// The value as the game writes its files: indented, invalid UTF-8 in a text replaced rather
// than failing the whole write.
std::string JsonFileText(const nlohmann::json& value, int indent = 2);

class JsonFile {
public:
    // Looks at a file's value: empty when it is what the reader takes, else what it is
    // instead ("not a leaderboard").
    using Check = std::function<std::string(const nlohmann::json&)>;

    // instead: what the game does once it has put the file aside ("starting from defaults").
    JsonFile(Files& files, Log& log, std::string path, std::string instead);

    const std::string& path() const { return path_; }
    // The file's value when it is there, reads and passes the check. Nothing when there is no
    // file, said nowhere, or when it failed: then it is put aside with one warning.
    std::optional<nlohmann::json> Load(const Check& check);
    // Puts the file aside with one warning, for a fault found after the load (in an entry);
    // why names the file ("PATH has a score that cannot be read").
    void PutAside(const std::string& why);
    // Writes the value through the crash-safe replace.
    FileResult Store(const nlohmann::json& value, int indent = 2);

private:
    Files& files_;
    Log& log_;
    std::string path_;
    std::string instead_;
};
