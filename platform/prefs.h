// The preference store: typed values (32-bit int, 32-bit float, string) under string keys,
// kept in memory and in one file of the data folder. A value set reaches the disk by itself:
// the frame loop writes the store at the end of every frame that changed it (one write for all
// of that frame's changes), and quitting writes it once more.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "platform/files.h"

class Log;

class Prefs {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // The store lives in the file NAME of the data folder.
    Prefs(Files& files, Log& log, std::string name = "prefs.json");

    // Reads the file. A file that cannot be read is kept aside under a new name with a
    // warning, and the store starts empty, so the game starts from its defaults.
    void Load();
    // The values a store's file holds, or nothing when the bytes are not such a file.
    static std::optional<std::map<std::string, Value>> Parse(std::span<const uint8_t> bytes);
    // Writes every value to disk, replacing the old file crash-safely, and waits for it.
    FileResult Save();
    // The same write on the writer's thread (Files::writer); written hears on the frame loop
    // whether it landed, and if not why.
    void SaveInBackground(std::function<void(const FileResult& written)> written);
    // Writes the store on the writer's thread if a value changed since it was last written;
    // a write that fails is a warning. The frame loop calls it at the end of every frame.
    void WriteChanges();

    // A value stored under another type reads as the default, as if it were absent.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetInt(const std::string& key, int32_t value) { Change(key, value); }
    void SetFloat(const std::string& key, float value) { Change(key, value); }
    void SetString(const std::string& key, std::string value) { Change(key, std::move(value)); }

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    void DeleteKey(const std::string& key) { changed_ |= values_.erase(key) > 0; }
    void DeleteAll() {
        changed_ |= !values_.empty();
        values_.clear();
    }

    // Every key with its value, in key order (for the scene dump).
    const std::map<std::string, Value>& All() const { return values_; }
    const std::string& Path() const { return path_; }

private:
    template <typename T>
    const T* Find(const std::string& key) const;
    std::string Serialized() const;
    void Change(const std::string& key, Value value);

    Files& files_;
    Log& log_;
    std::string path_;
    std::map<std::string, Value> values_;
    bool changed_ = false;  // since the store was last written
};
