#include "platform/sdl/clip_decoder_thread.h"

#include <pthread.h>
#include <sched.h>

#include "platform/sdl/clip_file.h"

ClipDecoderThread::ClipDecoderThread(std::string path, int width, int height)
    : worker_([this, path = std::move(path), width, height] { Run(path, width, height); }) {}

ClipDecoderThread::~ClipDecoderThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    room_.notify_one();
    worker_.join();
}

bool ClipDecoderThread::PictureAt(double clipSeconds, Picture& out) {
    std::unique_lock lock(mutex_);
    if (!failure_.empty()) {
        if (error_.empty()) error_ = failure_;
        return false;
    }
    // Every ready picture that is due goes; only the latest of them is shown.
    int due = 0;
    while (due < ready_ && slots_[(first_ + due) % kAhead].seconds <= clipSeconds)
        ++due;
    if (due == 0) return false;
    // The shown picture's buffer goes to the worker and the caller's old one comes back. Lent
    // pixels of the slots given up go back to the decoder now, not once the worker writes
    // over them.
    std::swap(out, slots_[(first_ + due - 1) % kAhead].picture);
    for (int i = 0; i < due; ++i)
        slots_[(first_ + i) % kAhead].picture.GiveBack();
    first_ = (first_ + due) % kAhead;
    ready_ -= due;
    lock.unlock();
    room_.notify_one();
    return true;
}

ClipDecoderThread::Slot* ClipDecoderThread::FreeSlot() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return stopping_ || ready_ < kAhead; });
    return stopping_ ? nullptr : &slots_[(first_ + ready_) % kAhead];
}

void ClipDecoderThread::Run(const std::string& path, int width, int height) {
    // As a batch thread the worker never preempts the thread that woke it. Otherwise Linux
    // runs it at once on the game thread's core, which has just drawn a frame and so has used
    // more time, and the frame waits out a whole picture's decoding (1.7 ms in the benchmark).
    const sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &normal);
    ClipFile clip;
    bool working = clip.Open(path, width, height, stopping_);
    int madeWidth = width, madeHeight = height;
    while (working) {
        Slot* slot = FreeSlot();
        if (!slot) return;
        FollowDrawnSize(clip, width, height, madeWidth, madeHeight);
        working = clip.Next(slot->picture, slot->seconds);
        if (working) {
            slot->picture.drawnSize = drawnSize_;
            std::lock_guard lock(mutex_);
            ++ready_;
        }
    }
    std::lock_guard lock(mutex_);
    // A read broken off because we are stopping is no fault of the clip.
    if (!stopping_) failure_ = clip.error();
}

void ClipDecoderThread::FollowDrawnSize(ClipFile& clip, int openedWidth, int openedHeight,
                                        int& width, int& height) {
    int wantedWidth = 0, wantedHeight = 0;
    drawnSize_->Get(wantedWidth, wantedHeight);
    const bool drawn = wantedWidth > 0 && wantedHeight > 0 && wantedWidth <= kLargestSide &&
                       wantedHeight <= kLargestSide;
    if (!drawn) wantedWidth = openedWidth, wantedHeight = openedHeight;
    if (wantedWidth == width && wantedHeight == height) return;
    width = wantedWidth;
    height = wantedHeight;
    clip.SetSize(width, height);
}
