// A thread beside the frame loop that runs jobs in the order given, one at a time, so a frame
// can hand work off while it goes on drawing and wait for it only when it needs the result; or
// a step that splits its work in two can run one part beside the other.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SideThread {
public:
    // Waking a sleeping thread takes 30-60 us on this kind of machine, as long as a step that
    // is split in two may take. A thread that lingers watches for the next job, without
    // sleeping, for that long after each one; jobs given within it start at once.
    explicit SideThread(std::chrono::microseconds linger = {});
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;
    // Finishes the jobs given, then stops.
    ~SideThread();

    // Runs the job after those given before it. The thread starts with the first job, so that
    // a side thread no job is given to costs nothing; where no thread is to be had, each job
    // runs at once, here.
    void Start(std::function<void()> job);
    // Returns once every job given so far has run. A thread that lingers serves a step split
    // in two, whose parts end close together: the wait for it watches a short while (up to the
    // linger) before it sleeps. The frame loop's waits for other threads sleep at once, leaving
    // the core to the clips' decoders.
    void Wait();

private:
    void Run();
    // Watches, without the lock, for a job given or a stop, for as long as the thread lingers.
    void Linger() const;

    std::chrono::microseconds linger_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;               // a job taken off jobs_ has not returned yet
    std::atomic<bool> stopping_{false};  // also watched for while the thread lingers
    // Jobs given and jobs done, to watch without the lock.
    std::atomic<uint64_t> given_{0};
    std::atomic<uint64_t> done_{0};
    std::thread thread_;     // started by the first job
    bool noThread_ = false;  // the system had none to give
};
