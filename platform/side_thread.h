// A thread beside the frame loop that runs jobs in the order given, one at a time, so a frame
// can hand work off while it goes on drawing and wait for it only when it needs the result; or
// a step that splits its work in two can run one part beside the other.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class SideThread {
public:
    SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;
    // Finishes the jobs given, then stops.
    ~SideThread();

    // Runs the job after those given before it.
    void Start(std::function<void()> job);
    // Returns once every job given so far has run.
    void Wait();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job taken off jobs_ has not returned yet
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above exists
};

// A side thread, or none when the system has no thread to spare.
std::unique_ptr<SideThread> SideThreadIfAny();
