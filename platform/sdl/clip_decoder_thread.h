// Plays one clip file without stalling a frame: a worker thread of its own opens the file and
// decodes a few pictures ahead into a small ring of pictures, which are reused. A picture at the
// clip's own size lends the decoder's frame instead of holding a copy of it. The frame loop only
// takes a ready picture, never waiting. Once the window tells it the size its pictures are drawn
// at (through each picture's drawnSize), the worker makes its next pictures at that size, so the
// frame loop only copies them.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/video.h"

class ClipFile;

class ClipDecoderThread final : public ClipDecoder {
public:
    // Starts decoding the file (its address already checked) into pictures of width x height
    // (0 x 0: the clip's own size).
    ClipDecoderThread(std::string path, int width, int height);
    ClipDecoderThread(const ClipDecoderThread&) = delete;
    ClipDecoderThread& operator=(const ClipDecoderThread&) = delete;
    // Stops the worker, breaking off a read in progress, and joins it.
    ~ClipDecoderThread() override;

    bool PictureAt(double clipSeconds, Picture& out) override;
    const std::string& error() const override { return error_; }

    // Pictures decoded ahead of the frame loop, at most: two cover a picture's worst decoding
    // (a few ms against 33 ms between pictures). At the clip's own size they are mostly the
    // decoder's own reference pictures, lent, so one fewer saves next to nothing.
    static constexpr int kAhead = 2;
    // The largest side a drawn size may ask for; a bigger one gets the size opened with.
    static constexpr int kLargestSide = 4096;

private:
    struct Slot {
        Picture picture;
        double seconds = 0;  // on the clip's timeline, counted on across loops
    };
    void Run(const std::string& path, int width, int height);
    // Waits for a slot the frame loop is not holding; null once stopping.
    Slot* FreeSlot();
    // Makes the clip's next pictures at the size they are drawn at, or at the size opened with
    // while they are not drawn; width x height is the size they are made at now.
    void FollowDrawnSize(ClipFile& clip, int openedWidth, int openedHeight, int& width,
                         int& height);

    std::mutex mutex_;
    std::condition_variable room_;  // the worker waits here for a slot to fill
    // The ready pictures are slots_[first_], slots_[first_ + 1], ... (ready_ of them, around
    // the ring); the worker alone touches the slot after them, the frame loop the ready ones.
    std::array<Slot, kAhead> slots_;
    int first_ = 0;
    int ready_ = 0;
    std::string failure_;  // the worker's reason to stop, under the mutex
    std::atomic<bool> stopping_ = false;
    std::string error_;  // the frame loop's copy of failure_
    const std::shared_ptr<DrawnSize> drawnSize_ = std::make_shared<DrawnSize>();
    std::thread worker_;  // last: it starts once everything above exists
};
