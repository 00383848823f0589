#include "platform/headless/headless_clock.h"

WallTime HeadlessClock::Start() {
    using namespace std::chrono;
    return {sys_days(year(2025) / January / 6) + hours(9), hours(1)};
}

void HeadlessClock::Advance(double seconds) {
    // Rounded to the clock's tick, so that a long run of frames does not drift.
    now_.utc += std::chrono::round<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}
