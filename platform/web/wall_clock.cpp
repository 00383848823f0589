/*
 * Takes one reading of the page's clock and derives both the UTC instant and the offset from it.
 */
#include "platform/web/wall_clock.h"

#include <cmath>

#include "platform/web/page_calls.h"

WallTime WallClock::Now() const {
    const double milliseconds = zc_date_now();
    WallTime now;
    // Floor rounds towards the past before 1970 too: -0.5 ms becomes -1, where the cast alone
    // gives 0.
    now.utc =
        WallInstant(std::chrono::milliseconds(static_cast<int64_t>(std::floor(milliseconds))));
    now.utcOffset = std::chrono::seconds(zc_utc_offset_seconds(milliseconds));
    return now;
}
