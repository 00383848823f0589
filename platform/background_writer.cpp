/*
 * Replaces files on a worker thread started by the first request, or directly in the caller when
 * not threaded. Replace hands out a ticket, and TakeOutcome or Wait trades it for the result once.
 * The mutex guards the queue, the outcomes and the flags shared with Work.
 */
#include "platform/background_writer.h"

#include "platform/files.h"

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Work leaves its loop only with an empty queue, so jobs already queued are written before the
    // join returns.
    if (thread_.joinable()) thread_.join();
}

BackgroundWriter::Ticket BackgroundWriter::Replace(std::string path, std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (!threaded_) {
        const Ticket ticket = next_++;
        outcomes_[ticket] = files_.Replace(path, bytes);
        return ticket;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    const Ticket ticket = next_++;
    queue_.push_back({ticket, std::move(path), std::move(bytes)});
    wake_.notify_one();
    return ticket;
}

std::optional<FileResult> BackgroundWriter::TakeOutcome(Ticket ticket) {
    std::lock_guard lock(mutex_);
    const auto it = outcomes_.find(ticket);
    if (it == outcomes_.end()) return std::nullopt;
    FileResult outcome = std::move(it->second);
    outcomes_.erase(it);
    return outcome;
}

FileResult BackgroundWriter::Wait(Ticket ticket) {
    std::unique_lock lock(mutex_);
    // A ticket already collected would wait here forever.
    idle_.wait(lock, [&] { return outcomes_.contains(ticket); });
    FileResult outcome = std::move(outcomes_[ticket]);
    outcomes_.erase(ticket);
    return outcome;
}

void BackgroundWriter::WaitForAll() {
    std::unique_lock lock(mutex_);
    // busy_ covers the job already taken off the queue but still being written.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BackgroundWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked during the write so that callers can queue and collect meanwhile.
        lock.unlock();
        FileResult outcome = files_.Replace(job.path, job.bytes);
        lock.lock();
        busy_ = false;
        outcomes_[job.ticket] = std::move(outcome);
        idle_.notify_all();
    }
}
