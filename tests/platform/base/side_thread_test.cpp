// The thread a step hands part of its work to: jobs run in the order given, Wait returns only
// once every job given has run (and what they wrote is seen), and a thread that lingers after
// a job behaves the same.
#include "platform/base/side_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using std::chrono::microseconds;

TEST(SideThread, JobsRunInTheOrderGivenAndWaitSeesThemAllDone) {
    for (const microseconds linger : {microseconds(0), microseconds(500)}) {
        SideThread side(linger);
        std::vector<int> ran;
        for (int round = 0; round < 3; ++round) {
            // The second round comes while the thread still lingers; before the third, a pause
            // longer than the linger: the thread has gone to sleep again.
            if (round == 2) std::this_thread::sleep_for(microseconds(2000));
            for (int i = 0; i < 50; ++i)
                side.Start([&ran, round, i] {
                    // A slow job now and then, so that Wait also sleeps while it runs.
                    if (i == 25) std::this_thread::sleep_for(microseconds(1000));
                    ran.push_back(round * 100 + i);
                });
            side.Wait();
            ASSERT_EQ(ran.size(), static_cast<size_t>(50 * (round + 1))) << linger.count();
        }
        for (size_t i = 0; i < ran.size(); ++i)
            EXPECT_EQ(ran[i], static_cast<int>(i / 50 * 100 + i % 50)) << linger.count();
    }
}

// The game keeps a side thread for loads of long saves, which most players never have: one given
// no job has no thread.
TEST(SideThread, ItsThreadStartsWithTheFirstJob) {
    const auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    };
    const auto before = threads();
    SideThread side(microseconds(500));
    EXPECT_EQ(threads(), before);
    bool ran = false;
    side.Start([&ran] { ran = true; });
    side.Wait();
    EXPECT_TRUE(ran);
    EXPECT_EQ(threads(), before + 1);
}

TEST(SideThread, ItFinishesTheJobsGivenBeforeItStops) {
    std::vector<int> ran;
    {
        SideThread side(microseconds(500));
        for (int i = 0; i < 20; ++i)
            side.Start([&ran, i] {
                std::this_thread::sleep_for(microseconds(100));
                ran.push_back(i);
            });
    }
    ASSERT_EQ(ran.size(), 20u);
    EXPECT_EQ(ran.back(), 19);
}

}  // namespace
