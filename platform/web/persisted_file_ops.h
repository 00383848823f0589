// The file operations under every write, for the browser: the system's (Emscripten's file
// system, whose data folder is kept in IndexedDB), and after a file is renamed into place or
// removed, the change is handed to the browser's storage. A replace ends with its rename, so
// the stored copy only ever holds whole files.
#pragma once

#include "platform/files.h"

class PersistedFileOps final : public FileOps {
public:
    std::error_code Create(const std::string& path, int& handle) override;
    std::error_code Write(int handle, std::span<const uint8_t> bytes) override;
    std::error_code Flush(int handle) override;
    std::error_code Close(int handle) override;
    std::error_code Rename(const std::string& from, const std::string& to) override;
    std::error_code Remove(const std::string& path) override;
};
