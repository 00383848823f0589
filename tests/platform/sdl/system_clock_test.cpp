#include "platform/sdl/system_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;

// Sets the process's time zone for one test, then puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(SystemClock, GivesTheSystemsTimeAndZone) {
    struct Case {
        const char* zone;  // POSIX form: the name, then hours WEST of UTC
        seconds offset;
    };
    for (const Case c : {Case{"UTC0", 0s}, Case{"XYZ-3", 3h}, Case{"ABC+5:30", -5h - 30min}}) {
        SCOPED_TRACE(c.zone);
        const TimeZone zone(c.zone);
        const auto before = system_clock::now();
        const WallTime now = SystemClock().Now();
        EXPECT_GE(now.utc, before);
        EXPECT_LE(now.utc, system_clock::now());
        EXPECT_EQ(now.utcOffset, c.offset);
    }
}

}  // namespace
