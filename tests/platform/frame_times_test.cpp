#include "platform/core/frame_times.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace {

// 100 frames a tenth of a second apart whose work is 1..100 ms; the first has no interval.
FrameTimes HundredFrames() {
    FrameTimes times;
    for (int i = 1; i <= 100; ++i)
        times.Add({0.1 * i, i * 1e-3, 0.5e-3, i == 1 ? 0 : 16.7e-3 + (i == 50 ? 10e-3 : 0)});
    return times;
}

TEST(FrameTimes, SpreadsByNearestRankOverTheFramesAsked) {
    const FrameTimes times = HundredFrames();
    const FrameTimes::Spread work = times.SpreadOf(&FrameTimes::Frame::work, 0, 100);
    EXPECT_DOUBLE_EQ(work.median, 50e-3);
    EXPECT_DOUBLE_EQ(work.p95, 95e-3);
    EXPECT_DOUBLE_EQ(work.p99, 99e-3);
    EXPECT_DOUBLE_EQ(work.max, 100e-3);
    // Frames 3 to 5 start at 0.3 up to before 0.6 seconds.
    const FrameTimes::Spread some = times.SpreadOf(&FrameTimes::Frame::work, 0.25, 0.55);
    EXPECT_DOUBLE_EQ(some.median, 4e-3);
    EXPECT_DOUBLE_EQ(some.max, 5e-3);
    // The first frame has no interval to count.
    const FrameTimes::Spread interval = times.SpreadOf(&FrameTimes::Frame::interval, 0, 100);
    EXPECT_DOUBLE_EQ(interval.median, 16.7e-3);
    EXPECT_DOUBLE_EQ(interval.max, 26.7e-3);
    EXPECT_EQ(times.SpreadOf(&FrameTimes::Frame::work, 50, 60).max, 0) << "no frames there";
}

TEST(FrameTimes, WritesASummaryThenEveryFrame) {
    TempFolder folder;
    const std::string path = folder.path() + "/frames.txt";
    ASSERT_EQ(HundredFrames().Write(path), "");
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u + 100u);
    EXPECT_EQ(lines[0], "# 100 frames; milliseconds: median p95 p99 max");
    EXPECT_EQ(lines[1], "# work 50.000 95.000 99.000 100.000");
    // 99 intervals: the 99th percentile is the 99th of them, the longest.
    EXPECT_EQ(lines[3], "# interval 16.700 16.700 26.700 26.700");
    EXPECT_EQ(lines[5], "0.100000 1.000 0.500 0.000");
    EXPECT_EQ(lines.back(), "10.000000 100.000 0.500 16.700");
}

TEST(FrameTimes, AFileThatCannotBeWrittenIsOneLine) {
    TempFolder folder;
    const std::string error = HundredFrames().Write(folder.path() + "/no/such/folder/frames.txt");
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
