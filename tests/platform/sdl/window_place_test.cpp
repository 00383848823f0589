/*
 * Checks that a stored window place survives being written as text and parsed back, that malformed
 * text gives no place, and that a place is moved or shrunk to fit the displays. The last two run
 * over tables of cases.
 */
#include "platform/sdl/window_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

TEST(WindowPlace, ReadsBackWhatItWrote) {
    const WindowPlace place{-1910, 40, 450, 800, true};
    EXPECT_EQ(ParseWindowPlace(WindowPlaceText(place)), place);
}

class BrokenWindowPlace : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenWindowPlace, IsNoPlace) {
    EXPECT_FALSE(ParseWindowPlace(GetParam()).has_value());
}

// Too few fields, trailing text, a last field of 2, a width of 12, a height of 99999 and words for
// numbers are each refused.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenWindowPlace,
                         ::testing::Values("", "10 20 450", "10 20 450 800 1 extra",
                                           "10 20 450 800 2", "10 20 12 800 0", "10 20 450 99999 0",
                                           "x y 450 800 0"));

struct Fitting {
    const char* name;
    WindowPlace stored;
    std::optional<WindowPlace> fitted;
};

void PrintTo(const Fitting& fitting, std::ostream* out) {
    *out << fitting.name;
}

class WindowPlaceFit : public ::testing::TestWithParam<Fitting> {};

// Two displays side by side, the right one smaller.
const std::vector<Rect> kDisplays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 720}};

TEST_P(WindowPlaceFit, KeepsTheWindowWholeOnTheDisplayItIsMostOn) {
    EXPECT_EQ(FittedToDisplays(GetParam().stored, kDisplays), GetParam().fitted);
}

// HangingOverAnEdge covers 220 by 740 of the first display and 230 by 420 of the second, so the
// wider overlap does not win. It moves to x = 1920 - 450 = 1470 and y = 1040 - 800 = 240.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowPlaceFit,
    ::testing::Values(
        Fitting{"Inside", {100, 50, 450, 800, false}, WindowPlace{100, 50, 450, 800, false}},
        Fitting{"OnTheSecondDisplay",
                {2000, 10, 450, 700, true},
                WindowPlace{2000, 10, 450, 700, true}},
        Fitting{"HangingOverAnEdge",
                {1700, 300, 450, 800, false},
                WindowPlace{1470, 240, 450, 800, false}},
        Fitting{"TallerThanTheSmallDisplay",
                {2500, 0, 450, 900, false},
                WindowPlace{2500, 0, 450, 720, false}},
        Fitting{"OnADisplayNoLongerThere", {5000, 0, 450, 800, false}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
