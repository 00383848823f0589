/*
 * Replace writes on the spot or queues a job that Work takes from the front on its own thread;
 * either way the result waits in answers_ until Pump hands it out. One mutex guards the queue, the
 * answers and both flags, and it is not held while a file is written.
 */
#include "platform/base/background_writer.h"

#include "platform/files.h"

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Replace(std::string path, std::vector<uint8_t> bytes, Done done) {
    if (!threaded_) {
        FileResult written = files_.Replace(path, bytes);
        std::lock_guard lock(mutex_);
        if (done) answers_.push_back({std::move(done), std::move(written)});
        return;
    }
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    queue_.push_back({std::move(path), std::move(bytes), std::move(done)});
    wake_.notify_one();
}

void BackgroundWriter::WaitForAll() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: Work pops a job before writing it, and busy_ covers that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BackgroundWriter::Pump() {
    std::vector<Answer> answers;
    {
        std::lock_guard lock(mutex_);
        answers.swap(answers_);
    }
    // Outside the lock: a callback may ask for another write.
    for (Answer& answer : answers)
        answer.done(answer.written);
}

void BackgroundWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        FileResult written = files_.Replace(job.path, job.bytes);
        lock.lock();
        busy_ = false;
        // Stored before the lock is let go, so whoever idle_ wakes finds the answer ready for
        // Pump.
        if (job.done) answers_.push_back({std::move(job.done), std::move(written)});
        idle_.notify_all();
    }
}
