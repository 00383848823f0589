#include "tests/support/disk_fault_ops.h"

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

bool DiskFaultOps::Strikes(Fault kind) {
    if (kind != fault_) return false;
    const bool strikes = seen_++ == at_;
    struck_ = struck_ || strikes;
    return strikes;
}

std::error_code DiskFaultOps::Create(const std::string& path, int& handle) {
    if (Strikes(Fault::PermissionDenied)) return std::make_error_code(std::errc::permission_denied);
    return real_.Create(path, handle);
}

std::error_code DiskFaultOps::Write(int handle, std::span<const uint8_t> bytes) {
    // Both kinds of write fault count the same writes, so "at" means the same write for each.
    const Fault kind = fault_ == Fault::ShortWrite ? Fault::ShortWrite : Fault::DiskFull;
    if (!Strikes(kind)) return real_.Write(handle, bytes);
    if (fault_ == Fault::ShortWrite) {
        real_.Write(handle, bytes.first(bytes.size() / 3));
        return std::make_error_code(std::errc::io_error);
    }
    return std::make_error_code(std::errc::no_space_on_device);
}

std::error_code DiskFaultOps::Flush(int handle) {
    if (Strikes(Fault::FlushFails)) return std::make_error_code(std::errc::io_error);
    return real_.Flush(handle);
}

std::error_code DiskFaultOps::Close(int handle) {
    const std::error_code closed = real_.Close(handle);
    if (Strikes(Fault::CloseFails)) return std::make_error_code(std::errc::io_error);
    return closed;
}

std::error_code DiskFaultOps::Rename(const std::string& from, const std::string& to) {
    if (Strikes(Fault::RenameFails)) return std::make_error_code(std::errc::permission_denied);
    return real_.Rename(from, to);
}
