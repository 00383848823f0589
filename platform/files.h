// The game's folders and its files: the persistent data folder, the cache folder, path joining,
// reading, and replacing a file so that a crash mid-write never leaves a broken one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/shared_text.h"

class SideThread;

// What a file operation came to: success, or one line saying what failed on which file and the
// system's reason ("cannot create /home/ola/data.tmp-1f3a: No space left on device").
class FileResult {
public:
    FileResult() = default;  // success
    // error: the system's reason, when the system gave one.
    static FileResult Failure(std::string why, std::error_code error = {});

    bool ok() const { return why_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& why() const { return why_; }
    const std::error_code& error() const { return error_; }
    // A replace in a data folder this run cannot write (see Files::HoldData): not written, and
    // nothing for the caller to say, since the player was told once at the start.
    static FileResult Held();
    bool held() const { return held_; }

private:
    std::string why_;
    std::error_code error_;
    bool held_ = false;
};

// The raw operations a replace is made of. Tests put a failing version here to interrupt a
// write at every step; faults injected under the C library would never reach this code. Each
// returns the system's error, or an empty code on success.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Makes a new file for writing under exactly this name and gives its handle. Anything
    // already there, a symbolic link included, makes it fail (file_exists): nothing is followed.
    virtual std::error_code Create(const std::string& path, int& handle) = 0;
    virtual std::error_code Write(int handle, std::span<const uint8_t> bytes) = 0;
    // Pushes the written bytes to the disk itself.
    virtual std::error_code Flush(int handle) = 0;
    virtual std::error_code Close(int handle) = 0;
    virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
    virtual std::error_code Remove(const std::string& path) = 0;
};

// The real operations, on POSIX file descriptors.
FileOps& SystemFileOps();

class BackgroundWriter;

class Files {
public:
    // Both folders are created if missing, open to this user only; folders that exist are left
    // as they are. Paths end without a separator. The writer works on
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
    // Whether a regular file is at the path.
    static bool Exists(const std::string& path);
    // Whether anything at all is at the path: a file, a folder, a link (even a broken one).
    static bool Occupied(const std::string& path);
    // The largest file Read takes; no file of the game's comes near it.
    static constexpr size_t kMaxReadSize = size_t{1} << 30;
    // The whole file, or nothing when it cannot be read; then why (if given) gets one line
    // naming the file and the reason.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path,
                                                    std::string* why = nullptr);
    // The same, in a block that texts can be cut from and keep (see SharedText). With a helper,
    // a long file is read in parts on it and on this thread at once. refused (if given) tells
    // a read the system refused for a reason that may pass (no permission, an I/O error) from
    // a file that is not one to read (a folder, a device, a file too large, nothing there).
    static std::optional<SharedBytes> ReadShared(const std::string& path,
                                                 std::string* why = nullptr,
                                                 SideThread* helper = nullptr,
                                                 bool* refused = nullptr);

    // Replaces the file crash-safely: writes a temporary file beside it, flushes it to disk
    // and renames it over the old one. On failure the old file is untouched. The temporary file
    // has a fresh name each time and is made new, so nothing planted under it is followed.
    FileResult Replace(const std::string& path, std::span<const uint8_t> bytes);
    FileResult Replace(const std::string& path, std::string_view text);
    // The same replace, done on the writer's thread; the game asks for the outcome later.
    BackgroundWriter& writer() { return *writer_; }
    // A thread beside the frame loop for reading a long file, and decoding it, in two parts at
    // once (see ReadShared). It starts with the first long file and is kept, so that a load
    // after it pays for no thread's start and stop, tens of microseconds each on this kind of
    // machine. For the frame loop only.
    SideThread& helper() { return *helper_; }

    // For a data folder the start found this run cannot write: from now on no replace in it
    // (the cache folder aside) touches the disk. The bytes of each are held for the run
    // instead, so that what the game reads back, a scene built again in another language, is
    // what it last kept.
    void HoldData();
    bool holdsData() const { return holdsData_; }
    // The bytes the last held replace of the path kept, when one did.
    std::optional<std::vector<uint8_t>> Held(const std::string& path) const;

    // Removes the temporary files a replace of this file left behind when the game was killed
    // mid-write (only "NAME.tmp-" with the twelve hex digits a replace uses); returns how many.
    int RemoveLeftoverTemporaries(const std::string& path);

    // Moves an unreadable file out of the way under a new name beside it ("NAME.broken-N"),
    // so that the next write cannot destroy what a player may still want back. Returns the new
    // path, or nothing when it could not be moved; then why (if given) says where it still is
    // and why it stayed.
    std::optional<std::string> KeepAside(const std::string& path, std::string* why = nullptr);

private:
    std::string data_;
    std::string cache_;
    FileOps& ops_;
    std::unique_ptr<BackgroundWriter> writer_;
    std::unique_ptr<SideThread> helper_;
    bool holdsData_ = false;
    mutable std::mutex heldMutex_;  // the writer's thread holds bytes too
    std::map<std::string, std::vector<uint8_t>> held_;
};
