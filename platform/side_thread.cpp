/*
 * One mutex guards the queue and both flags, and one condition variable serves both sides: it
 * wakes the worker for a new job or the stop, and wakes those in Wait when a job ends.
 */
#include "platform/side_thread.h"

#include <system_error>

SideThread::SideThread() : thread_([this] { Run(); }) {}

SideThread::~SideThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideThread::Start(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void SideThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void SideThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked while the job runs, so Start can queue more meanwhile; running_ holds Wait back
        // though jobs_ may already be empty.
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

std::unique_ptr<SideThread> SideThreadIfAny() {
    try {
        return std::make_unique<SideThread>();
    } catch (const std::system_error&) {
        return nullptr;
    }
}
