// The system's file operations, for a test to change one or two of: each operation goes
// straight to the real one unless the test's class overrides it.
#pragma once

#include "platform/files.h"

class PassThroughOps : public FileOps {
public:
    std::error_code Create(const std::string& path, int& handle) override {
        return real_.Create(path, handle);
    }
    std::error_code Write(int handle, std::span<const uint8_t> bytes) override {
        return real_.Write(handle, bytes);
    }
    std::error_code Flush(int handle) override { return real_.Flush(handle); }
    std::error_code Close(int handle) override { return real_.Close(handle); }
    std::error_code Rename(const std::string& from, const std::string& to) override {
        return real_.Rename(from, to);
    }
    std::error_code Remove(const std::string& path) override { return real_.Remove(path); }

protected:
    FileOps& real_ = SystemFileOps();
};
