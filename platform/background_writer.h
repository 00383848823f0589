// Replaces files crash-safely on a thread of its own, in the order asked, so the frame loop
// never waits for the disk (a flush to disk alone costs about a millisecond). Outcomes are
// collected from the frame loop; the game itself stays on one thread. Headless runs write at
// once instead, so what a script sees never depends on how fast the disk was.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

class BackgroundWriter {
public:
    using Ticket = uint64_t;

    // threaded false: every write is done inside Replace.
    BackgroundWriter(Files& files, bool threaded) : files_(files), threaded_(threaded) {}
    // Finishes every write asked for, then stops: quitting never drops a save.
    ~BackgroundWriter();

    // Queues a crash-safe replace of the file with these bytes.
    Ticket Replace(std::string path, std::vector<uint8_t> bytes);
    // Whether the write succeeded, and if not why, once it is done; nothing while it is
    // pending. An outcome is given once.
    std::optional<FileResult> TakeOutcome(Ticket ticket);
    // Waits for this write (and so every one queued before it) and gives its outcome.
    FileResult Wait(Ticket ticket);
    // Waits until every queued write is done.
    void WaitForAll();

private:
    struct Job {
        Ticket ticket;
        std::string path;
        std::vector<uint8_t> bytes;
    };
    void Work();

    Files& files_;
    const bool threaded_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::map<Ticket, FileResult> outcomes_;
    Ticket next_ = 1;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started with the first write
};
