#include "platform/headless/headless_clock.h"

#include <algorithm>
#include <cmath>

WallTime HeadlessClock::Start() {
    using namespace std::chrono;
    return {sys_days(year(2025) / January / 6) + hours(9), hours(1)};
}

void HeadlessClock::Advance(double seconds) {
    using namespace std::chrono;
    if (std::isnan(seconds)) return;
    const double bound = static_cast<double>(kWallTimeSpanSeconds);
    const double target = duration<double>(now_.utc.time_since_epoch()).count() + seconds;
    if (std::abs(seconds) < bound && std::abs(target) < bound) {
        // Rounded to the clock's tick, so that a long run of frames does not drift.
        now_.utc += round<nanoseconds>(duration<double>(seconds));
        return;
    }
    // A script's frames of years each would carry the ticks past what they can count: the
    // clock stops at the end of the calendar that files hold, as a device's would.
    now_.utc = WallInstant(round<nanoseconds>(duration<double>(std::clamp(target, -bound, bound))));
}
