// Wall time: the date and time the device's clock shows, as the platform gives it. The game
// reads it only here, never from the operating system, so that a test or a script can set it
// and move it on. The window asks the system; the headless backend keeps a clock of its own.
#pragma once

#include <chrono>

// One reading: the instant, and the device's offset from UTC at that instant.
struct WallTime {
    std::chrono::system_clock::time_point utc;  // readings are compared by this
    std::chrono::seconds utcOffset{0};          // east of Greenwich is positive

    // The date and time on the device's own calendar and clock face (for showing a date).
    std::chrono::local_time<std::chrono::system_clock::duration> Local() const {
        return std::chrono::local_time<std::chrono::system_clock::duration>(utc.time_since_epoch() +
                                                                            utcOffset);
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    // The wall time now.
    virtual WallTime Now() const = 0;
};
