#include "platform/files.h"

#include "platform/base/background_writer.h"
#include "platform/base/side_thread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

class PosixFileOps final : public FileOps {
public:
    std::error_code Create(const std::string& path, int& handle) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return handle < 0 ? LastError() : std::error_code();
    }
    std::error_code Write(int handle, std::span<const uint8_t> bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return LastError();
            done += static_cast<size_t>(n);
        }
        return {};
    }
    std::error_code Flush(int handle) override {
        return ::fsync(handle) == 0 ? std::error_code() : LastError();
    }
    std::error_code Close(int handle) override {
        return ::close(handle) == 0 ? std::error_code() : LastError();
    }
    std::error_code Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
    }
    std::error_code Remove(const std::string& path) override {
        return std::remove(path.c_str()) == 0 ? std::error_code() : LastError();
    }
};

std::string FromEnvironment(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    return Files::Join(home && *home ? home : ".", fallbackUnderHome);
}

// Makes the folder and any missing parent, each open to this user only. A folder that is
// already there keeps its permissions: it may be shared on purpose.
void MakeFolder(const std::string& path) {
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (end == std::string::npos) return;
    }
}

// A name no earlier write used: 48 random bits, drawn by each writing thread on its own.
std::string FreshSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char text[16];
    std::snprintf(text, sizeof text, "%012llx",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    return text;
}

FileResult Failed(std::string_view what, const std::string& path, std::error_code error) {
    return FileResult::Failure(std::string(what) + " " + path + ": " + error.message(), error);
}

}  // namespace

FileResult FileResult::Failure(std::string why, std::error_code error) {
    FileResult result;
    result.why_ = why.empty() ? "failed" : std::move(why);
    result.error_ = error;
    return result;
}

FileResult FileResult::Held() {
    FileResult result = Failure("not written: the data folder cannot be written");
    result.held_ = true;
    return result;
}

FileOps& SystemFileOps() {
    static PosixFileOps ops;
    return ops;
}

Files::Files(std::string dataFolder, std::string cacheFolder, FileOps& ops, bool backgroundWrites)
    : data_(std::move(dataFolder)),
      cache_(std::move(cacheFolder)),
      ops_(ops),
      writer_(std::make_unique<BackgroundWriter>(*this, backgroundWrites)),
      // It lingers from the read of a file to the decoding that follows.
      helper_(std::make_unique<SideThread>(std::chrono::microseconds(500))) {
    MakeFolder(data_);
    MakeFolder(cache_);
}

Files::~Files() {
    writer_.reset();
}

std::string Files::DefaultDataFolder() {
    return Join(FromEnvironment("XDG_DATA_HOME", ".local/share"), "zumbly");
}

std::string Files::DefaultCacheFolder() {
    return Join(FromEnvironment("XDG_CACHE_HOME", ".cache"), "zumbly");
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool Files::Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool Files::Occupied(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

namespace {

// Reads the file's bytes [from, from + size) into `into`, until they are all in or the file
// ends: how many came, or the error that stopped it.
size_t ReadRange(int handle, uint8_t* into, size_t from, size_t size, std::error_code& error) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(handle, into + done, size - done, static_cast<off_t>(from + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = LastError();
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// From this size on, a file is read in parts by this thread and a helper at once, when there is
// one. Copying the bytes out of the page cache is nearly all of a read's time, and each part's
// copy runs on the core of the thread that reads it.
constexpr size_t kReadInParts = size_t{1} << 20;
constexpr size_t kReadPart = size_t{256} << 10;

// Reads the start of the file in parts, each taken by whichever of this thread and the helper
// is free first: the helper, woken here, starts tens of microseconds later, and this thread
// reads more parts meanwhile. Gives how much of it lies in `bytes` without a gap (up to the
// first part the file now ends in), with the file's offset left there.
template <typename Bytes>
std::optional<size_t> ReadInParts(int handle, Bytes& bytes, SideThread& helper,
                                  std::error_code& error) {
    struct Part {
        size_t got = 0;
        std::error_code error;
    };
    std::vector<Part> parts((bytes.size() + kReadPart - 1) / kReadPart);
    std::atomic<size_t> next{0};
    const auto readParts = [&] {
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < parts.size();) {
            const size_t from = i * kReadPart;
            parts[i].got = ReadRange(handle, bytes.data() + from, from,
                                     std::min(kReadPart, bytes.size() - from), parts[i].error);
        }
    };
    helper.Start(readParts);
    readParts();
    helper.Wait();
    size_t done = 0;
    for (const Part& part : parts) {
        if (part.error) {
            error = part.error;
            return std::nullopt;
        }
        done += part.got;
        if (part.got < kReadPart) break;  // the file ends here now
    }
    if (::lseek(handle, static_cast<off_t>(done), SEEK_SET) < 0) {
        error = LastError();
        return std::nullopt;
    }
    return done;
}

// Whether the system's refusal to read a file may pass by itself or by the player's hand (a
// permission, a failing disk, too many open files) rather than say that nothing is there.
bool MayPass(const std::error_code& error) {
    return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory &&
           error != std::errc::too_many_symbolic_link_levels &&
           error != std::errc::filename_too_long;
}

template <typename Bytes>
std::optional<Bytes> ReadWhole(const std::string& path, std::string* why,
                               SideThread* helper = nullptr, bool* refused = nullptr) {
    constexpr size_t kMaxReadSize = Files::kMaxReadSize;
    if (refused) *refused = false;
    const auto fail = [&](const std::string& reason) -> std::optional<Bytes> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const auto failedWith = [&](const std::error_code& error) {
        if (refused) *refused = MayPass(error);
        return fail("cannot read " + path + ": " + error.message());
    };
    const auto failed = [&] { return failedWith(LastError()); };
    const std::string tooLarge =
        path + " is larger than " + std::to_string(kMaxReadSize >> 20) + " MB";
    // Not blocking: a pipe planted under the name must not hang the game.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return failed();
    struct Closer {
        int handle;
        ~Closer() { ::close(handle); }
    } closer{handle};
    struct stat info;
    if (::fstat(handle, &info) != 0) return failed();
    if (S_ISDIR(info.st_mode)) return fail(path + " is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail(path + " is not a regular file");
    if (static_cast<uint64_t>(info.st_size) > kMaxReadSize) return fail(tooLarge);
    // The size the file has now, in one read as a rule.
    Bytes bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    if (helper && bytes.size() >= kReadInParts) {
        std::error_code error;
        const auto read = ReadInParts(handle, bytes, *helper, error);
        if (!read) return failedWith(error);
        done = *read;
    }
    for (;;) {
        // Filled: a small read tells whether the file grew since, and only then is the buffer
        // grown (within the limit) to read on until its end.
        uint8_t probe[4096];
        const bool full = done == bytes.size();
        const ssize_t n = full ? ::read(handle, probe, sizeof probe)
                               : ::read(handle, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed();
        if (n == 0) break;
        if (full) {
            if (bytes.size() + static_cast<size_t>(n) > kMaxReadSize) return fail(tooLarge);
            bytes.resize(std::min(kMaxReadSize, std::max<size_t>(4096, bytes.size() * 2)));
            std::copy(probe, probe + n, bytes.begin() + static_cast<ptrdiff_t>(done));
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> Files::Read(const std::string& path, std::string* why) {
    return ReadWhole<std::vector<uint8_t>>(path, why);
}

std::optional<SharedBytes> Files::ReadShared(const std::string& path, std::string* why,
                                             SideThread* helper, bool* refused) {
    auto bytes = ReadWhole<UnfilledBytes>(path, why, helper, refused);
    if (!bytes) return std::nullopt;
    return SharedBytes(std::move(*bytes));
}

void Files::HoldData() {
    holdsData_ = true;
}

std::optional<std::vector<uint8_t>> Files::Held(const std::string& path) const {
    const std::lock_guard lock(heldMutex_);
    const auto it = held_.find(path);
    if (it == held_.end()) return std::nullopt;
    return it->second;
}

FileResult Files::Replace(const std::string& path, std::span<const uint8_t> bytes) {
    const auto within = [&path](const std::string& folder) {
        return path.size() > folder.size() && path.starts_with(folder) &&
               path[folder.size()] == '/';
    };
    if (holdsData_ && within(data_) && !within(cache_)) {
        const std::lock_guard lock(heldMutex_);
        held_[path].assign(bytes.begin(), bytes.end());
        return FileResult::Held();
    }
    std::string temporary;
    int handle = -1;
    std::error_code error;
    // A name already taken (left by a crash, or planted) is passed over for another.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = path + ".tmp-" + FreshSuffix();
        error = ops_.Create(temporary, handle);
        if (error != std::errc::file_exists) break;
    }
    if (error) return Failed("cannot create", temporary, error);
    FileResult result;
    if ((error = ops_.Write(handle, bytes)))
        result = Failed("cannot write", temporary, error);
    else if ((error = ops_.Flush(handle)))
        result = Failed("cannot flush to disk", temporary, error);
    if ((error = ops_.Close(handle)) && result) result = Failed("cannot close", temporary, error);
    if (result && (error = ops_.Rename(temporary, path)))
        result = Failed("cannot rename " + temporary + " to", path, error);
    if (!result) ops_.Remove(temporary);
    return result;
}

FileResult Files::Replace(const std::string& path, std::string_view text) {
    return Replace(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// "NAME.tmp-" and twelve hex digits: the temporary file of a replace of NAME.
static bool IsTemporaryOf(std::string_view name, std::string_view candidate) {
    const std::string_view tail = ".tmp-";
    if (candidate.size() != name.size() + tail.size() + 12 || !candidate.starts_with(name) ||
        candidate.substr(name.size(), tail.size()) != tail)
        return false;
    return std::all_of(candidate.end() - 12, candidate.end(),
                       [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

int Files::RemoveLeftoverTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (IsTemporaryOf(name, candidate) && ops_.Remove(it->path().string()) == std::error_code())
            ++removed;
    }
    return removed;
}

std::optional<std::string> Files::KeepAside(const std::string& path, std::string* why) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".broken-" + std::to_string(n);
        if (Occupied(aside)) continue;
        if (const auto error = ops_.Rename(path, aside)) {
            if (why)
                *why = "it stays at " + path + ": cannot rename it to " + aside + ": " +
                       error.message();
            return std::nullopt;
        }
        return aside;
    }
    if (why)
        *why = "it stays at " + path + ": every name from " + path + ".broken-1 to " + path +
               ".broken-999 is taken";
    return std::nullopt;
}
