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

int DiskFaultOps::Create(const std::string& path) {
    return Strikes(Fault::PermissionDenied) ? -1 : real_.Create(path);
}

bool DiskFaultOps::Write(int handle, std::span<const uint8_t> bytes) {
    // Both kinds of write fault count the same writes, so "at" means the same write for each.
    const Fault kind = fault_ == Fault::ShortWrite ? Fault::ShortWrite : Fault::DiskFull;
    if (!Strikes(kind)) return real_.Write(handle, bytes);
    if (fault_ == Fault::ShortWrite) real_.Write(handle, bytes.first(bytes.size() / 3));
    return false;
}

bool DiskFaultOps::Flush(int handle) {
    return !Strikes(Fault::FlushFails) && real_.Flush(handle);
}

bool DiskFaultOps::Close(int handle) {
    const bool closed = real_.Close(handle);
    return !Strikes(Fault::CloseFails) && closed;
}

bool DiskFaultOps::Rename(const std::string& from, const std::string& to) {
    return !Strikes(Fault::RenameFails) && real_.Rename(from, to);
}
