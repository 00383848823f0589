// The layout check on small drawings: a 1080 x 1920 screen with a label or two, each case the
// one fault it must name, or none.
#include "app/layout_check.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

// Rectangles are x, y, width and height: rect is the extent of the drawn thing, box the space
// given to it, and clip the area it shows through, the whole screen unless a case passes another.
// A text's wording is made from its path, so the faults quote Row/Name as "Row/Name text".
Json Drawn(const std::string& kind, const std::string& path, Json rect, Json box,
           Json clip = {0, 0, 1080, 1920}) {
    Json d{{"kind", kind}, {"path", path}, {"rect", rect}, {"box", box}, {"clip", clip}};
    if (kind == "text") d["text"] = path + " text";
    return d;
}

// The drawing is taken by value, so the caller's own stays unmarked. The mark is what separates a
// popup that hides the title drawn before it from an icon that hides nothing.
Json Opaque(Json drawn) {
    drawn["opaque"] = true;
    return drawn;
}

Json Dump(Json drawn) {
    return {{"screen", {1080, 1920}}, {"drawn", drawn}};
}

struct LayoutCase {
    const char* name;
    Json drawn;
    const char* fault;  // the start of the one fault named, or empty
};

class LayoutCheck : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCheck, NamesTheOneFaultOfTheDrawing) {
    const std::vector<std::string> faults = LayoutFaults(Dump(GetParam().drawn));
    const std::string expected = GetParam().fault;
    if (expected.empty()) {
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults.back());
    // Searching back from position 0 can match only at the start, so a case may give just the
    // opening words of its fault.
    EXPECT_EQ(faults[0].rfind(expected, 0), 0u) << faults[0];
}

const Json kTitle = Drawn("text", "Panel/Title", {300, 1500, 480, 60}, {100, 1496, 880, 70});

// TooWide puts 471 in a box of 440, TooTall 160 in 80, and OffTheScreen ends at 1000 + 120 = 1120,
// past 1080. HalfScrolledAway spans 1480 to 1520 over a clip ending at 300 + 1200 = 1500, which is
// no fault. Overlapping starts at 700, left of the title's edge at 300 + 480 = 780.
INSTANTIATE_TEST_SUITE_P(
    Drawings, LayoutCheck,
    testing::Values(
        LayoutCase{"FittingLabels",
                   {kTitle, Drawn("text", "Panel/Sub", {300, 1400, 400, 40}, {100, 1396, 880, 48})},
                   ""},
        LayoutCase{"TooWide",
                   {Drawn("text", "Row/Name", {240, 600, 471, 40}, {240, 595, 440, 50})},
                   "wider than its box: Row/Name \"Row/Name text\""},
        LayoutCase{"TooTall",
                   {Drawn("text", "Popup/Body", {100, 800, 600, 160}, {100, 840, 600, 80})},
                   "taller than its box: Popup/Body"},
        LayoutCase{"OffTheScreen",
                   {Drawn("text", "Bar/Caption", {1000, 100, 120, 30}, {1000, 98, 120, 34})},
                   "off the screen: Bar/Caption"},
        LayoutCase{"ScrolledOutOfSight",
                   {Drawn("text", "List/Row", {240, 2000, 200, 40}, {240, 1996, 440, 48},
                          {0, 300, 1080, 1200})},
                   ""},
        LayoutCase{"HalfScrolledAway",
                   {Drawn("text", "List/Row", {240, 1480, 200, 40}, {240, 1476, 440, 48},
                          {0, 300, 1080, 1200})},
                   ""},
        LayoutCase{
            "Overlapping",
            {kTitle, Drawn("text", "Panel/Price", {700, 1510, 200, 40}, {700, 1506, 200, 48})},
            "overlapping: Panel/Title \"Panel/Title text\" and Panel/Price"},
        LayoutCase{"HiddenUnderAPopup",
                   {kTitle, Opaque(Drawn("image", "Popup", {0, 0, 1080, 1920}, {0, 0, 1080, 1920})),
                    Drawn("text", "Popup/Title", {320, 1500, 440, 60}, {100, 1496, 880, 70})},
                   ""},
        LayoutCase{
            "OverAPictureThatHidesNothing",
            {kTitle, Drawn("image", "Popup/Icon", {300, 1500, 100, 60}, {300, 1500, 100, 60}),
             Drawn("text", "Popup/Title", {320, 1500, 440, 60}, {100, 1496, 880, 70})},
            "overlapping: Panel/Title"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
