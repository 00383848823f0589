// Wall time: the date and time the device's clock shows, as the platform gives it. The game
// reads it only here, never from the operating system, so that a test or a script can set it
// and move it on. The window asks the system; the headless backend keeps a clock of its own.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

// How far from 1970 (UTC) a reading may lie, in seconds: about 272 years either side, within
// what the clock's nanosecond ticks can hold with room to spare.
constexpr int64_t kWallTimeSpanSeconds = int64_t{1} << 33;

// An instant in nanoseconds on every standard library (the browser's system clock ticks in
// microseconds), so a run of frames moves the time alike in every build.
using WallInstant = std::chrono::sys_time<std::chrono::nanoseconds>;

// One reading: the instant, and the device's offset from UTC at that instant.
struct WallTime {
    WallInstant utc;                    // readings are compared by this
    std::chrono::seconds utcOffset{0};  // east of Greenwich is positive

    // The date and time on the device's own calendar and clock face (for showing a date).
    std::chrono::local_time<std::chrono::nanoseconds> Local() const {
        return std::chrono::local_time<std::chrono::nanoseconds>(utc.time_since_epoch() +
                                                                 utcOffset);
    }
};

// A reading kept as whole seconds since 1970 (UTC) and the offset in seconds, as files hold
// it. Values beyond a few centuries and offsets beyond a day, which no device shows, are held
// at those bounds, so a damaged file can never overflow the clock's arithmetic.
inline WallTime WallTimeFromSeconds(int64_t utcSeconds, int64_t offsetSeconds) {
    constexpr int64_t kSpan = kWallTimeSpanSeconds;
    constexpr int64_t kDay = 24 * 3600;
    WallTime time;
    time.utc = WallInstant(std::chrono::seconds(std::clamp(utcSeconds, -kSpan, kSpan)));
    time.utcOffset = std::chrono::seconds(std::clamp(offsetSeconds, -kDay, kDay));
    return time;
}

class Clock {
public:
    virtual ~Clock() = default;
    // The wall time now.
    virtual WallTime Now() const = 0;
};
