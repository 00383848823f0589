// The game's folders and its files: the persistent data folder, the cache folder, path joining,
// reading, and replacing a file so that a crash mid-write never leaves a broken one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The raw operations a replace is made of. Tests put a failing version here to interrupt a
// write at every step; faults injected under the C library would never reach this code.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates or truncates a file for writing; returns a handle, or -1.
    virtual int Create(const std::string& path) = 0;
    virtual bool Write(int handle, std::span<const uint8_t> bytes) = 0;
    // Pushes the written bytes to the disk itself.
    virtual bool Flush(int handle) = 0;
    virtual bool Close(int handle) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
};

// The real operations, on POSIX file descriptors.
FileOps& SystemFileOps();

class BackgroundWriter;

class Files {
public:
    // Both folders are created if missing. Paths end without a separator. The writer works on
    // a thread of its own when backgroundWrites is set, else at once.
    Files(std::string dataFolder, std::string cacheFolder, FileOps& ops = SystemFileOps(),
          bool backgroundWrites = true);
    // Finishes the writes still under way.
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // The user's folders for this game: XDG_DATA_HOME and XDG_CACHE_HOME, or their defaults.
    static std::string DefaultDataFolder();
    static std::string DefaultCacheFolder();

    const std::string& DataFolder() const { return data_; }
    const std::string& CacheFolder() const { return cache_; }

    // Joins a folder and a name with one separator.
    static std::string Join(std::string_view folder, std::string_view name);
    static bool Exists(const std::string& path);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);

    // Replaces the file crash-safely: writes a temporary file beside it, flushes it to disk
    // and renames it over the old one. On failure the old file is untouched.
    bool Replace(const std::string& path, std::span<const uint8_t> bytes);
    bool Replace(const std::string& path, std::string_view text);
    // The same replace, done on the writer's thread; the game asks for the outcome later.
    BackgroundWriter& writer() { return *writer_; }

    // Moves an unreadable file out of the way under a new name beside it ("NAME.broken-N"),
    // so that the next write cannot destroy what a player may still want back. Returns the new
    // path, or nothing when the rename failed.
    std::optional<std::string> KeepAside(const std::string& path);

private:
    std::string data_;
    std::string cache_;
    FileOps& ops_;
    std::unique_ptr<BackgroundWriter> writer_;
};
