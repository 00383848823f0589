#include "platform/files.h"

#include "platform/background_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class PosixFileOps final : public FileOps {
public:
    int Create(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    bool Write(int handle, std::span<const uint8_t> bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    bool Flush(int handle) override { return ::fsync(handle) == 0; }
    bool Close(int handle) override { return ::close(handle) == 0; }
    bool Rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    bool Remove(const std::string& path) override { return std::remove(path.c_str()) == 0; }
};

std::string FromEnvironment(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    return Files::Join(home && *home ? home : ".", fallbackUnderHome);
}

void MakeFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}

}  // namespace

FileOps& SystemFileOps() {
    static PosixFileOps ops;
    return ops;
}

Files::Files(std::string dataFolder, std::string cacheFolder, FileOps& ops, bool backgroundWrites)
    : data_(std::move(dataFolder)),
      cache_(std::move(cacheFolder)),
      ops_(ops),
      writer_(std::make_unique<BackgroundWriter>(*this, backgroundWrites)) {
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

std::optional<std::vector<uint8_t>> Files::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Files::Replace(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    const int handle = ops_.Create(temporary);
    if (handle < 0) return false;
    const bool written = ops_.Write(handle, bytes) && ops_.Flush(handle);
    const bool closed = ops_.Close(handle);
    if (written && closed && ops_.Rename(temporary, path)) return true;
    ops_.Remove(temporary);
    return false;
}

bool Files::Replace(const std::string& path, std::string_view text) {
    return Replace(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> Files::KeepAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".broken-" + std::to_string(n);
        if (Exists(aside)) continue;
        if (ops_.Rename(path, aside)) return aside;
        return std::nullopt;
    }
    return std::nullopt;
}
