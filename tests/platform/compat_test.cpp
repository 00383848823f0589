// The compatibility helpers give what the standard library gives where it has it.
#include <gtest/gtest.h>

#include <limits>

#include "app/parse_number.h"
#include "platform/compat/shortest_digits.h"

namespace {

TEST(ShortestDigits, WritesTheShortestDigitsInTheShorterForm) {
    EXPECT_EQ(compat::ShortestDigits(25.0), "25");
    EXPECT_EQ(compat::ShortestDigits(0.1), "0.1");
    // A float gets the shortest digits that tell it from other floats. Widened to double first,
    // 0.1f would come out as 0.10000000149011612.
    EXPECT_EQ(compat::ShortestDigits(0.1f), "0.1");
    EXPECT_EQ(compat::ShortestDigits(100.0), "100");
    // The shorter form wins: 1e20 takes 21 characters written out and 5 with an exponent, while
    // 100 stays plain because 1e+02 is longer.
    EXPECT_EQ(compat::ShortestDigits(1e20), "1e+20");
    EXPECT_EQ(compat::ShortestDigits(1.5e-7), "1.5e-07");
    EXPECT_EQ(compat::ShortestDigits(-2.75), "-2.75");
    EXPECT_EQ(compat::ShortestDigits(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(compat::ShortestDigits(std::numeric_limits<double>::max()),
              "1.7976931348623157e+308");
}

TEST(ParseNumber, ReadsFractionsAsFromCharsDoes) {
    double value = 0;
    EXPECT_TRUE(ParseNumber("2.5", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(ParseNumber("-1e3", value));
    EXPECT_EQ(value, -1000);
    // std::from_chars itself reads "nan" and "inf" and stops quietly before the x of "0x10" and
    // "1.5x", so the helper has to refuse these on its own.
    for (const char* refused : {"", " 1", "+1", "0x10", "1.5x", "nan", "inf", "1e999"})
        EXPECT_FALSE(ParseNumber(refused, value)) << refused;
}

}  // namespace
