// The real file operations less the flush to the disk itself: a fuzzer saves thousands of
// times a second, and each flush would cost it a millisecond for nothing it checks.
#pragma once

#include "platform/files.h"

class UnflushedFileOps final : public FileOps {
public:
    std::error_code Create(const std::string& path, int& handle) override {
        return real_.Create(path, handle);
    }
    std::error_code Write(int handle, std::span<const uint8_t> bytes) override {
        return real_.Write(handle, bytes);
    }
    std::error_code Flush(int) override { return {}; }
    std::error_code Close(int handle) override { return real_.Close(handle); }
    std::error_code Rename(const std::string& from, const std::string& to) override {
        return real_.Rename(from, to);
    }
    std::error_code Remove(const std::string& path) override { return real_.Remove(path); }

private:
    FileOps& real_ = SystemFileOps();
};
