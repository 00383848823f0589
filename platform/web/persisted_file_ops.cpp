/*
 * Passes each operation on to the system's file operations and returns their error unchanged, with
 * a call to zc_persist once a rename or a removal has succeeded.
 */
#include "platform/web/persisted_file_ops.h"

#include "platform/web/page_calls.h"

std::error_code PersistedFileOps::Create(const std::string& path, int& handle) {
    return SystemFileOps().Create(path, handle);
}

std::error_code PersistedFileOps::Write(int handle, std::span<const uint8_t> bytes) {
    return SystemFileOps().Write(handle, bytes);
}

std::error_code PersistedFileOps::Flush(int handle) {
    return SystemFileOps().Flush(handle);
}

std::error_code PersistedFileOps::Close(int handle) {
    return SystemFileOps().Close(handle);
}

std::error_code PersistedFileOps::Rename(const std::string& from, const std::string& to) {
    const std::error_code error = SystemFileOps().Rename(from, to);
    // After a failed rename there is no new state to store. The hand-over gives no result, so the
    // returned error speaks for the rename alone.
    if (!error) zc_persist();
    return error;
}

std::error_code PersistedFileOps::Remove(const std::string& path) {
    const std::error_code error = SystemFileOps().Remove(path);
    if (!error) zc_persist();
    return error;
}
