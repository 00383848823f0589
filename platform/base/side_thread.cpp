#include "platform/base/side_thread.h"

#include <algorithm>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// How long Wait watches, at most, before it sleeps.
constexpr std::chrono::microseconds kWatchBeforeSleeping{200};

// Tells the core that this thread only watches, so that it spends less while it does.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Whether `ready` held within the time, checked as often as the core allows.
template <typename Ready>
bool WatchFor(std::chrono::microseconds time, Ready ready) {
    if (time.count() <= 0) return ready();
    const auto until = Clock::now() + time;
    for (int i = 0;; ++i) {
        if (ready()) return true;
        if (i % 64 == 0 && Clock::now() >= until) return false;
        Pause();
    }
}

}  // namespace

SideThread::SideThread(std::chrono::microseconds linger) : linger_(linger) {}

SideThread::~SideThread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideThread::Start(std::function<void()> job) {
    bool runHere = false;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() && !noThread_) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                noThread_ = true;
            }
        }
        runHere = noThread_;
        if (!runHere) {
            jobs_.push_back(std::move(job));
            given_.fetch_add(1, std::memory_order_release);
        }
    }
    if (runHere) {
        job();
        return;
    }
    changed_.notify_all();
}

void SideThread::Wait() {
    const uint64_t given = given_.load(std::memory_order_relaxed);
    // What the jobs wrote is seen here once their count is (the acquire).
    if (WatchFor(std::min(linger_, kWatchBeforeSleeping),
                 [&] { return done_.load(std::memory_order_acquire) >= given; }))
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void SideThread::Linger() const {
    WatchFor(linger_, [this] {
        return stopping_.load(std::memory_order_relaxed) ||
               given_.load(std::memory_order_relaxed) != done_.load(std::memory_order_relaxed);
    });
}

void SideThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        done_.fetch_add(1, std::memory_order_release);
        lock.lock();
        running_ = false;
        changed_.notify_all();
        if (jobs_.empty()) {
            lock.unlock();
            Linger();
            lock.lock();
        }
    }
}
