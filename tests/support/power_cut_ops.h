// File operations on the real disk that remember what has reached the disk itself: bytes
// written but not yet flushed live only in the page cache. At the cut (a chosen step, or
// CutNow) the power goes: every file still holding unflushed bytes is left with its flushed
// content plus some of the rest, as the Tear says, and every later operation fails. Renames
// are taken as durable at once (a journalled file system); the data a rename carries is not.
// The operations are also checked for their order: a write, flush or close of a handle that is
// not open, and a rename of a file still open or holding unflushed bytes, are noted.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"

class PowerCutOps final : public FileOps {
public:
    // What becomes of the bytes not yet flushed when the power goes.
    enum class Tear {
        DropAll,   // none of them reach the disk
        KeepAll,   // all of them happen to have reached it
        KeepHalf,  // the first half of them reached it, the rest is lost
        Garbage,   // they reached it as garbage (a sector written with nonsense)
    };
    static constexpr Tear kTears[] = {Tear::DropAll, Tear::KeepAll, Tear::KeepHalf, Tear::Garbage};

    // cutAt: the step (0 the first operation) at which the power goes, -1 for never.
    explicit PowerCutOps(int cutAt = -1, Tear tear = Tear::DropAll);

    std::error_code Create(const std::string& path, int& handle) override;
    std::error_code Write(int handle, std::span<const uint8_t> bytes) override;
    std::error_code Flush(int handle) override;
    std::error_code Close(int handle) override;
    std::error_code Rename(const std::string& from, const std::string& to) override;
    std::error_code Remove(const std::string& path) override;

    // The power goes now, if it has not yet.
    void CutNow();
    bool cut() const { return cut_; }
    // Operations asked for so far, the one the power went at included.
    int steps() const { return step_; }
    // Each operation asked for out of order, in words; empty when all were in order.
    const std::vector<std::string>& misuses() const { return misuses_; }

private:
    // One file as the disk and the page cache hold it, under its path of the moment.
    struct Node {
        std::vector<uint8_t> flushed;  // on the disk itself
        std::vector<uint8_t> cached;   // what a read would give now
        int openHandles = 0;
    };
    // What an operation gets once the power is gone (or the handle is not open).
    static std::error_code Lost() { return std::make_error_code(std::errc::io_error); }
    // True while the power is on; counts the step and cuts at the chosen one.
    bool PowerOn();
    void Cut();
    std::vector<uint8_t> AfterTheCut(const Node& node) const;
    void Misuse(std::string what) { misuses_.push_back(std::move(what)); }

    std::recursive_mutex mutex_;  // the window build writes from a thread of its own
    FileOps& real_ = SystemFileOps();
    const int cutAt_;
    const Tear tear_;
    int step_ = 0;
    bool cut_ = false;
    std::map<std::string, Node> nodes_;   // by path
    std::map<int, std::string> handles_;  // open handle -> path of its node
    std::vector<std::string> misuses_;
};
