// Replaces files crash-safely on a thread of its own, in the order asked, so the frame loop
// never waits for the disk (a flush to disk alone costs about a millisecond). It is a service:
// each finished write is answered by its callback when the frame loop pumps it, so the game
// itself stays on one thread. Headless runs write at once instead (still answered at the next
// pump), so what a script sees never depends on how fast the disk was.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/service.h"

class BackgroundWriter : public Service {
public:
    // Hears on the frame loop whether the write landed, and if not why.
    using Done = std::function<void(const FileResult& written)>;

    // threaded false: every write is done inside Replace.
    BackgroundWriter(Files& files, bool threaded) : files_(files), threaded_(threaded) {}
    // Finishes every write asked for, then stops: quitting never drops a save. Answers not
    // pumped by then are not given.
    ~BackgroundWriter() override;

    // Queues a crash-safe replace of the file with these bytes; done hears how it went.
    void Replace(std::string path, std::vector<uint8_t> bytes, Done done = {});
    // Waits until every queued write is done; their answers still come with the next pump.
    void WaitForAll();
    // Answers every write finished since the last pump, in the order they were asked.
    void Pump() override;

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> bytes;
        Done done;
    };
    struct Answer {
        Done done;
        FileResult written;
    };
    void Work();

    Files& files_;
    const bool threaded_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Answer> answers_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started with the first write
};
