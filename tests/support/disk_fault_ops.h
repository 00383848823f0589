// The real file operations with one fault at a chosen step, as a failing disk gives it: the
// disk is full, a folder denies writing, a write stops short, a flush, a close or a rename
// fails. Every other operation goes through, so the next save can succeed. Only the writes of
// a save count ("prefs.json" and "data", with their temporary files): the game's other files
// (the reminders, the leaderboard, the backups' copies) come and go in between.
#pragma once

#include <map>
#include <string>

#include "platform/files.h"

class DiskFaultOps final : public FileOps {
public:
    enum class Fault {
        DiskFull,          // a write stores nothing and fails
        ShortWrite,        // a write stores part of the bytes and fails
        PermissionDenied,  // making the file fails
        FlushFails,
        CloseFails,  // the handle is gone all the same
        RenameFails,
    };
    static constexpr Fault kFaults[] = {Fault::DiskFull,         Fault::ShortWrite,
                                        Fault::PermissionDenied, Fault::FlushFails,
                                        Fault::CloseFails,       Fault::RenameFails};
    static const char* Name(Fault fault);

    // The fault strikes the at-th operation of its kind (0 the first); -1: never.
    DiskFaultOps(Fault fault, int at) : fault_(fault), at_(at) {}

    std::error_code Create(const std::string& path, int& handle) override;
    std::error_code Write(int handle, std::span<const uint8_t> bytes) override;
    std::error_code Flush(int handle) override;
    std::error_code Close(int handle) override;
    std::error_code Rename(const std::string& from, const std::string& to) override;
    std::error_code Remove(const std::string& path) override { return real_.Remove(path); }

    // Operations of the fault's kind asked for so far.
    int seen() const { return seen_; }
    bool struck() const { return struck_; }

private:
    // Counts an operation of a save's file that the fault can strike; true when it strikes it.
    bool Strikes(Fault kind, const std::string& path);
    static bool OfASave(const std::string& path);

    FileOps& real_ = SystemFileOps();
    std::map<int, std::string> paths_;  // of the open handles
    const Fault fault_;
    const int at_;
    int seen_ = 0;
    bool struck_ = false;
};
