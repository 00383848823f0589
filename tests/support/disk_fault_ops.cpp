/*
 * Forwards file operations to the real ones and makes a chosen one fail. The overrides that can
 * fail ask Strikes, which filters by fault kind and path before it counts. Write, Flush and Close
 * receive only a handle, so Create records the path behind it and Close forgets it.
 */
#include "tests/support/disk_fault_ops.h"

#include <filesystem>

const char* DiskFaultOps::Name(Fault fault) {
    switch (fault) {
        case Fault::DiskFull:
            return "DiskFull";
        case Fault::ShortWrite:
            return "ShortWrite";
        case Fault::PermissionDenied:
            return "PermissionDenied";
        case Fault::FlushFails:
            return "FlushFails";
        case Fault::CloseFails:
            return "CloseFails";
        case Fault::RenameFails:
            return "RenameFails";
    }
    return "?";
}

bool DiskFaultOps::OfASave(const std::string& path) {
    const std::filesystem::path file(path);
    // The copies in the backups folder carry the same names but are no save's writes.
    if (file.parent_path().parent_path().filename() == "backups") return false;
    const std::string name = file.filename().string();
    return name.starts_with("prefs.json") || name.starts_with("data");
}

bool DiskFaultOps::Strikes(Fault kind, const std::string& path) {
    if (kind != fault_ || !OfASave(path)) return false;
    // The count rises after the comparison: with at_ 0 the first match strikes and seen_ becomes
    // 1, so later ones pass. -1 never equals a count that starts at 0.
    const bool strikes = seen_++ == at_;
    struck_ = struck_ || strikes;
    return strikes;
}

std::error_code DiskFaultOps::Create(const std::string& path, int& handle) {
    if (Strikes(Fault::PermissionDenied, path))
        return std::make_error_code(std::errc::permission_denied);
    const std::error_code error = real_.Create(path, handle);
    if (!error) paths_[handle] = path;
    return error;
}

std::error_code DiskFaultOps::Write(int handle, std::span<const uint8_t> bytes) {
    // Both kinds of write fault count the same writes, so "at" means the same write for each.
    const Fault kind = fault_ == Fault::ShortWrite ? Fault::ShortWrite : Fault::DiskFull;
    if (!Strikes(kind, paths_[handle])) return real_.Write(handle, bytes);
    if (fault_ == Fault::ShortWrite) {
        // A third is stored, rounded down: 3 of 10 bytes. The real result is dropped because an
        // error is returned anyway.
        real_.Write(handle, bytes.first(bytes.size() / 3));
        return std::make_error_code(std::errc::io_error);
    }
    return std::make_error_code(std::errc::no_space_on_device);
}

std::error_code DiskFaultOps::Flush(int handle) {
    if (Strikes(Fault::FlushFails, paths_[handle]))
        return std::make_error_code(std::errc::io_error);
    return real_.Flush(handle);
}

std::error_code DiskFaultOps::Close(int handle) {
    // The real close comes first, so even a reported failure leaves no open handle. The path is
    // copied before its entry is erased.
    const std::error_code closed = real_.Close(handle);
    const std::string path = paths_[handle];
    paths_.erase(handle);
    if (Strikes(Fault::CloseFails, path)) return std::make_error_code(std::errc::io_error);
    return closed;
}

std::error_code DiskFaultOps::Rename(const std::string& from, const std::string& to) {
    if (Strikes(Fault::RenameFails, to)) return std::make_error_code(std::errc::permission_denied);
    return real_.Rename(from, to);
}
