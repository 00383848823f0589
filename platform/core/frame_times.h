// Each drawn frame's timing, kept while the game plays in a window and written out when it
// ends: how long the frame's work took (events, the scene's frame and its drawing), how long
// its present took, and the time between its present and the one before, which is what the
// player sees as smooth or not.
#pragma once

#include <string>
#include <vector>

class FrameTimes {
public:
    struct Frame {
        double start;     // seconds on the steady clock, when the frame's work began
        double work;      // seconds of work before the present
        double present;   // seconds the present itself took
        double interval;  // seconds since the previous frame was presented (0 for the first)
    };
    struct Spread {
        double median = 0, p95 = 0, p99 = 0, max = 0;
    };

    FrameTimes() { frames_.reserve(1 << 16); }
    void Add(const Frame& frame) { frames_.push_back(frame); }
    const std::vector<Frame>& frames() const { return frames_; }

    // The spread of one of a frame's times over the frames from..to (start times, seconds).
    Spread SpreadOf(double Frame::*time, double from, double to) const;
    // Writes every frame, one a line in milliseconds, after a summary of the whole run; the
    // error, or empty.
    std::string Write(const std::string& path) const;

private:
    std::vector<Frame> frames_;
};
