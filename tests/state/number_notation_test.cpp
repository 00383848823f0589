#include "state/number_notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct NotationCase {
    double input;
    const char* cash;
    const char* count;
};

void PrintTo(const NotationCase& c, std::ostream* out) {
    *out << c.input;
}

class WordNotationTest : public ::testing::TestWithParam<NotationCase> {};

TEST_P(WordNotationTest, BothForms) {
    const auto& c = GetParam();
    EXPECT_EQ(WordNotation(c.input, true), c.cash) << "cash form of " << c.input;
    EXPECT_EQ(WordNotation(c.input, false), c.count) << "count form of " << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, WordNotationTest,
    ::testing::Values(NotationCase{25, "25.0", "25"}, NotationCase{2.4, "2.4", "2"},
                      NotationCase{9999, "9999.0", "9999"}, NotationCase{10000, "10.0K", "10.0K"},
                      // The range is picked before the quotient is rounded: no roll-over to M.
                      NotationCase{999999, "1000.0K", "1000.0K"},
                      NotationCase{1000000, "1.0M", "1.0M"}, NotationCase{1234567, "1.2M", "1.2M"},
                      NotationCase{2.5e9, "2.5B", "2.5B"}, NotationCase{3.25e12, "3.2T", "3.2T"},
                      // The count form stops at T; the cash form goes on to Qa.
                      NotationCase{1e15, "1.0Qa", "1000000000000000"},
                      NotationCase{1e18, "1000000000000000000.0", "1000000000000000000"},
                      NotationCase{-5, "-5.0", "-5"}, NotationCase{-20000, "-20000.0", "-20000"},
                      NotationCase{0, "0.0", "0"}));

// A half goes to the even neighbour, in whole numbers and in the one decimal alike.
INSTANTIATE_TEST_SUITE_P(
    HalvesToEven, WordNotationTest,
    ::testing::Values(NotationCase{0.5, "0.5", "0"}, NotationCase{1.5, "1.5", "2"},
                      NotationCase{2.5, "2.5", "2"}, NotationCase{3.5, "3.5", "4"},
                      NotationCase{0.25, "0.2", "0"}, NotationCase{0.75, "0.8", "1"},
                      NotationCase{10250, "10.2K", "10.2K"},
                      NotationCase{10750, "10.8K", "10.8K"}));

TEST(WholeNumber, TakesAHalfToTheEvenNeighbour) {
    EXPECT_EQ(WholeNumber(0.5), "0");
    EXPECT_EQ(WholeNumber(2.5), "2");
    EXPECT_EQ(WholeNumber(3.5), "4");
    EXPECT_EQ(OneDecimal(0.25), "0.2");
}

TEST(WordNotation, FloatNearestTenToTheFifteenIsBelowIt) {
    // Callers pass floats; the float nearest 10^15 is just under it, so it stays in T.
    EXPECT_EQ(WordNotation(static_cast<double>(1e15f), true), "1000.0T");
}

TEST(WordNotation, NotANumberFallsThroughEveryRow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(WordNotation(nan, true), "NaN");
    EXPECT_EQ(WordNotation(nan, false), "NaN");
}

struct GeneralCase {
    float input;
    const char* text;
};

void PrintTo(const GeneralCase& c, std::ostream* out) {
    *out << c.input;
}

class GeneralNumberTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralNumberTest, SevenSignificantDigits) {
    EXPECT_EQ(GeneralNumber(GetParam().input), GetParam().text) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, GeneralNumberTest,
    ::testing::Values(GeneralCase{0, "0"}, GeneralCase{25, "25"}, GeneralCase{1.5f, "1.5"},
                      GeneralCase{0.1f, "0.1"}, GeneralCase{-2.75f, "-2.75"},
                      GeneralCase{1234567, "1234567"}, GeneralCase{9999999, "9999999"},
                      // Seven digits round 12345678 up to 1.234568E+07.
                      GeneralCase{12345678, "1.234568E+07"}, GeneralCase{1.5e7f, "1.5E+07"},
                      GeneralCase{1e-5f, "1E-05"}, GeneralCase{0.0001f, "0.0001"},
                      GeneralCase{123.456789f, "123.4568"}, GeneralCase{1e20f, "1E+20"},
                      // A half to the even neighbour.
                      GeneralCase{1234566.5f, "1234566"}, GeneralCase{1234567.5f, "1234568"}));

}  // namespace
