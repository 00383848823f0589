#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

// A long session keeps the newest lines: the oldest go first, in order, and the newest stays
// findable.
TEST(Log, AFullLogDropsItsOldestLinesAndKeepsTheNewest) {
    Log log;
    log.SetEcho(false);
    for (int i = 0; i < 5000; ++i)
        log.Line("line " + std::to_string(i));
    ASSERT_EQ(log.Entries().size(), 4096u);
    EXPECT_EQ(log.Entries().front().text, "line 904");
    EXPECT_EQ(log.Entries().back().text, "line 4999");
    EXPECT_FALSE(log.Contains("line 903"));
    EXPECT_EQ(log.LastStartingWith("line 49"), "line 4999");
}
