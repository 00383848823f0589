// The headless backend's wall time: it starts at a fixed moment, runs on with every frame the
// backend steps, and is set or moved on by tests and scripts, so a run is the same every time.
#pragma once

#include "platform/clock.h"

class HeadlessClock final : public Clock {
public:
    // Where every headless run starts: Monday 6 January 2025, 10:00 in Warsaw (09:00 UTC).
    static WallTime Start();

    WallTime Now() const override { return now_; }
    // Sets the wall time, offset included (as if the device's clock or zone were changed).
    void Set(WallTime time) { now_ = time; }
    // Moves the time on by a span of seconds; a negative span moves it back. It stops at
    // kWallTimeSpanSeconds either side of 1970.
    void Advance(double seconds);

private:
    WallTime now_ = Start();
};
