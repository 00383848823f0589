/*
 * Checks the headless backend's wall clock, which moves only when frames are stepped or a test
 * sets or advances it. A Reader component in the scene records the time at each update, so the
 * tests can compare what the game saw with what the backend's clock says. Show turns a reading
 * into a local date and time of day.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/test_engine.h"

namespace {

using namespace std::chrono;

// What the device's calendar and clock face show for a reading.
struct Shown {
    year_month_day date;
    hh_mm_ss<seconds> time;
};
// Rounds down rather than towards zero, so a moment before 1970 still falls on the right day with
// a time of day that is not negative.
Shown Show(const WallTime& t) {
    const auto local = floor<seconds>(t.Local());
    const auto day = floor<days>(local);
    return {year_month_day(day), hh_mm_ss<seconds>(local - day)};
}

// Reads the wall time every frame, as a game component would.
class Reader : public Component {
public:
    std::string_view Kind() const override { return "Reader"; }
    void Update(float) override { seen.push_back(platform().clock.Now()); }
    std::vector<WallTime> seen;
};

class HeadlessClockTest : public ::testing::Test {
protected:
    HeadlessClockTest() {
        t.scene().Load(
            [this](Scene& scene) { reader = &scene.CreateObject("r").AddComponent<Reader>(); });
    }
    TestEngine t;
    // Borrowed from t, so it has to be declared after it.
    HeadlessBackend* backend = t.backend.get();
    Reader* reader = nullptr;
};

TEST_F(HeadlessClockTest, StartsAtAFixedMomentAndRunsWithTheFrames) {
    const WallTime start = backend->clock().Now();
    EXPECT_EQ(start.utc, sys_days(2025y / January / 6) + 9h);
    EXPECT_EQ(start.utcOffset, 1h);
    const Shown shown = Show(start);
    EXPECT_EQ(shown.date, 2025y / January / 6);
    EXPECT_EQ(shown.time.hours(), 10h) << "local time is the offset east of UTC";

    // 14400 frames of a quarter second make exactly one hour, and 0.25 has no rounding error as a
    // float.
    backend->Step(4 * 3600, 0.25f);
    ASSERT_EQ(reader->seen.size(), 4u * 3600);
    // The first reading is already one frame on, so the clock moves before components update.
    EXPECT_EQ(reader->seen.front().utc - start.utc, 250ms) << "the game sees its frame's time";
    EXPECT_EQ(reader->seen.back().utc - start.utc, 1h);
    EXPECT_EQ(backend->clock().Now().utc - start.utc, 1h);
}

TEST_F(HeadlessClockTest, IsSetAndMovedOnOrBackByATest) {
    // Half past eleven at night in New York is the next day in UTC.
    backend->clock().Set({sys_days(2024y / December / 31) + 4h + 30min, -5h});
    // 04:30 UTC on the 31st less five hours is 23:30 on the 30th.
    EXPECT_EQ(Show(backend->clock().Now()).date, 2024y / December / 30);
    EXPECT_EQ(Show(backend->clock().Now()).time.hours(), 23h);
    backend->clock().Advance(2 * 3600);
    backend->Step(1, 0.5f);
    EXPECT_EQ(reader->seen.back().utc, sys_days(2024y / December / 31) + 6h + 30min + 500ms);
    EXPECT_EQ(Show(reader->seen.back()).date, 2024y / December / 31);
    // From 06:30:00.5, going back 90.25 seconds gives 06:28:30.25.
    backend->clock().Advance(-90.25);
    EXPECT_EQ(backend->clock().Now().utc,
              sys_days(2024y / December / 31) + 6h + 28min + 30s + 250ms);
}

TEST_F(HeadlessClockTest, FramesOfASixtiethAddUpWithoutDrift) {
    const WallTime start = backend->clock().Now();
    backend->Step(60 * 600);  // ten minutes
    const auto drift = backend->clock().Now().utc - start.utc - 600s;
    // Over 36000 frames this allows under 28 ns of error each; rounding every frame to 16667
    // microseconds would already be 12 ms out.
    EXPECT_LT(abs(drift), 1ms);
}

TEST_F(HeadlessClockTest, LeapsBeyondTheCalendarStopAtItsEnds) {
    const auto last = sys_seconds(seconds(kWallTimeSpanSeconds));
    const auto first = sys_seconds(seconds(-kWallTimeSpanSeconds));
    const struct {
        double leap;
        int times;
        WallInstant expected;
    } cases[] = {
        {7e7, 200, last},  // frames of two years each, until the ticks would run out
        {1e30, 1, last},
        {-1e30, 1, first},
        {-1e30, 3, first},
    };
    for (const auto& c : cases) {
        // Each case starts afresh, so a clock held at one end does not carry into the next.
        backend->clock().Set(HeadlessClock::Start());
        for (int i = 0; i < c.times; ++i)
            backend->clock().Advance(c.leap);
        EXPECT_EQ(backend->clock().Now().utc, c.expected) << c.leap << " x" << c.times;
    }
    // Goes on from the last case in the table, which left the clock at first; a different last
    // case would change what these lines see.
    backend->clock().Advance(-3600);
    EXPECT_EQ(backend->clock().Now().utc, first) << "held at the first moment";
    backend->clock().Advance(7200.5);
    EXPECT_EQ(backend->clock().Now().utc, first + 7200s + 500ms) << "and runs on from there";
    // A leap that is not a number leaves the reading untouched.
    backend->clock().Advance(std::nan(""));
    EXPECT_EQ(backend->clock().Now().utc, first + 7200s + 500ms);
}

}  // namespace
