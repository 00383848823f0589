#include "platform/sdl/system_clock.h"

#include <ctime>

WallTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Without a zone the device's clock face is taken to show UTC.
    if (!localtime_r(&seconds, &local)) return {now, std::chrono::seconds(0)};
    return {now, std::chrono::seconds(local.tm_gmtoff)};
}
