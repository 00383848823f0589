/*
 * Turns per-minute samples into an RGB picture held in memory. PlotBalance first scans the samples
 * for their largest values, fixes one mapping for time and one for each panel's height, and then
 * paints back to front: grid, axes, series, purchase ticks, legend. Later paint simply overwrites
 * earlier paint, so that order decides what stays visible. All drawing passes through Canvas,
 * whose lines and letters are made of boxes and whose boxes are made of single clipped pixels. The
 * finished image is moved out of the canvas as the last step.
 */
#include "bench/balance_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

struct Colour {
    uint8_t r, g, b;
};

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kGrid{225, 225, 232};
constexpr Colour kInk{40, 40, 48};
// Each series takes its colour from here both for its line and for its legend entry, which keeps
// the two in step.
constexpr Colour kMoney{226, 160, 0};
constexpr Colour kPerTap{30, 110, 220};
constexpr Colour kPerSecond{20, 160, 90};
constexpr Colour kFollowers{200, 40, 160};
constexpr Colour kLevel{220, 50, 40};
constexpr Colour kVideos{90, 90, 100};

// A 5 x 7 pixel letter for the labels, row by row, '#' inked.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
    // Built once, on the first call, and shared by every later lookup.
    static const std::map<char, std::array<const char*, 7>> glyphs = {
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
        {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    };
    return glyphs;
}

class Canvas {
public:
    Canvas(int width, int height) {
        image_.width = width;
        image_.height = height;
        // Three bytes a pixel, all 255, give a white background. The cast widens the product to
        // size_t before it is multiplied out.
        image_.pixels.assign(static_cast<size_t>(width) * height * 3, 255);
    }

    // (0, 0) is the top left corner.
    void Dot(int x, int y, Colour c) {
        // The one place where drawing is clipped: shapes may run over the edge, and the part
        // outside is dropped before an index is formed from it.
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        // Rows lie one after another, three bytes a pixel: at width 1400, (2, 1) starts at byte
        // (1400 + 2) * 3 = 4206.
        uint8_t* p = &image_.pixels[(static_cast<size_t>(y) * image_.width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    // Both corners are included, so equal x values give a column one pixel wide.
    void Box(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Dot(x, y, c);
    }
    // A line some pixels thick, by steps along its longer axis.
    void Line(double x0, double y0, double x1, double y1, Colour c, int thickness = 3) {
        // At least one step, so that a line whose ends coincide still draws a dot and t below
        // never divides by zero.
        const int steps =
            std::max(1, static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Thickness 3 covers x - 1 to x + 1; an even thickness such as 2 covers x - 1 to x,
            // with the extra pixel to the left and above.
            Box(x - thickness / 2, y - thickness / 2, x + (thickness - 1) / 2,
                y + (thickness - 1) / 2, c);
        }
    }
    // Text in capitals and digits, each letter pixel a square of `scale` pixels.
    void Write(int x, int y, const std::string& text, Colour c, int scale = 2) {
        // A character without a glyph, such as a space or a small letter, draws nothing but still
        // takes up its cell.
        for (char letter : text) {
            const auto glyph = Glyphs().find(letter);
            if (glyph != Glyphs().end())
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (glyph->second[row][col] == '#')
                            Box(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                y + row * scale + scale - 1, c);
            // Five columns of the letter and one of gap: 12 pixels a character at scale 2. WidthOf
            // relies on the same figure, so the two must change together.
            x += 6 * scale;
        }
    }
    // Counts the gap after the last letter too: "1E4" is 36 pixels wide at scale 2.
    static int WidthOf(const std::string& text, int scale = 2) {
        return static_cast<int>(text.size()) * 6 * scale;
    }

    // Moves the pixels out, so nothing may be drawn on this canvas afterwards.
    RgbImage Take() { return std::move(image_); }

private:
    RgbImage image_;
};

constexpr int kWidth = 1400;
constexpr int kHeight = 900;
constexpr int kLeft = 110;
constexpr int kRight = kWidth - 30;
// The two panels: amounts on powers of ten above, level and videos below.
constexpr int kTopA = 70, kBottomA = 560;
constexpr int kTopB = 610, kBottomB = 800;
constexpr int kTicks = 820;  // the row of purchase ticks

// Gives 1, 10, 100 and 1000 in full, then 1E4, 1E5 and so on, which keeps the labels short enough
// for the left margin.
std::string PowerOfTen(int power) {
    return power < 4 ? std::to_string(static_cast<int>(std::pow(10, power)))
                     : "1E" + std::to_string(power);
}

}  // namespace

RgbImage PlotBalance(const std::vector<BalanceMinute>& minutes) {
    Canvas canvas(kWidth, kHeight);
    // No samples give a blank white picture; returning here also keeps back() below from being
    // called on an empty vector.
    if (minutes.empty()) return canvas.Take();
    // The last sample sets the right edge, so the samples must come in rising order of minute. The
    // minimum of 1 avoids a division by zero when the only sample is minute 0.
    const int lastMinute = std::max(1, minutes.back().minute);
    // With lastMinute 60, minute 15 lands at 110 + 1260 * 15 / 60 = 425.
    const auto xOf = [&](double minute) { return kLeft + (kRight - kLeft) * minute / lastMinute; };

    // Starting at 10 makes decades at least 1, so yOfAmount never divides by zero even if all
    // amounts are 0.
    double largest = 10;
    int topLevel = 1;
    for (const BalanceMinute& m : minutes) {
        largest = std::max({largest, m.money, m.clickPower, m.clickPowerPerSec, m.followers});
        topLevel = std::max({topLevel, m.level, m.videos});
    }
    // Rounded up to a whole power: a largest amount of 25000 gives 5 decades and a top line of
    // 1E5.
    const int decades = static_cast<int>(std::ceil(std::log10(largest)));
    const auto yOfAmount = [&](double amount) {
        // Amounts below 1, zero included, are drawn on the bottom line, since their logarithm
        // would be negative or infinite. With 5 decades, 100 sits at 2 / 5 of the height: 560 -
        // 490 * 0.4 = 364.
        const double position = std::log10(std::max(amount, 1.0)) / decades;
        return kBottomA - (kBottomA - kTopA) * position;
    };
    // Five or so lines across the lower panel.
    const int levelStep = topLevel <= 25 ? 5 : topLevel <= 50 ? 10 : 20;
    // Integer division rounds up to a whole step: topLevel 37 has step 10, and 46 / 10 * 10 gives
    // 40. The highest grid line thus falls exactly on the panel's top edge.
    const int levelTop = (topLevel + levelStep - 1) / levelStep * levelStep;
    const auto yOfLevel = [&](double level) {
        return kBottomB - (kBottomB - kTopB) * level / levelTop;
    };

    // The grid: every quarter of an hour across, every power of ten and every few levels up.
    for (int minute = 0; minute <= lastMinute; minute += 15) {
        const int x = static_cast<int>(xOf(minute));
        canvas.Box(x, kTopA, x, kBottomA, kGrid);
        canvas.Box(x, kTopB, x, kBottomB, kGrid);
        const std::string label = std::to_string(minute);
        canvas.Write(x - Canvas::WidthOf(label) / 2, kTicks + 30, label, kInk);
    }
    for (int power = 0; power <= decades; ++power) {
        const int y = static_cast<int>(yOfAmount(std::pow(10, power)));
        canvas.Box(kLeft, y, kRight, y, kGrid);
        const std::string label = PowerOfTen(power);
        // Right-aligned to end 10 pixels left of the axis, and raised by 7, half the height of a
        // 14-pixel letter, to centre it on its line.
        canvas.Write(kLeft - 10 - Canvas::WidthOf(label), y - 7, label, kInk);
    }
    for (int level = 0; level <= levelTop; level += levelStep) {
        const int y = static_cast<int>(yOfLevel(level));
        canvas.Box(kLeft, y, kRight, y, kGrid);
        const std::string label = std::to_string(level);
        canvas.Write(kLeft - 10 - Canvas::WidthOf(label), y - 7, label, kInk);
    }
    // Drawn after the grid, so that the dark axes cover the pale lines at minute 0, amount 1 and
    // level 0.
    canvas.Box(kLeft, kTopA, kLeft + 1, kBottomA, kInk);
    canvas.Box(kLeft, kBottomA, kRight, kBottomA + 1, kInk);
    canvas.Box(kLeft, kTopB, kLeft + 1, kBottomB, kInk);
    canvas.Box(kLeft, kBottomB, kRight, kBottomB + 1, kInk);

    // Joins each sample to the one before it. Counting from 1 means a single sample draws no line.
    const auto series = [&](auto value, auto yOf, Colour colour) {
        for (size_t i = 1; i < minutes.size(); ++i)
            canvas.Line(xOf(minutes[i - 1].minute), yOf(value(minutes[i - 1])),
                        xOf(minutes[i].minute), yOf(value(minutes[i])), colour);
    };
    // Where lines cross, the later one covers the earlier: money ends up on top in the upper panel
    // and level in the lower.
    series([](const BalanceMinute& m) { return m.followers; }, yOfAmount, kFollowers);
    series([](const BalanceMinute& m) { return m.clickPowerPerSec; }, yOfAmount, kPerSecond);
    series([](const BalanceMinute& m) { return m.clickPower; }, yOfAmount, kPerTap);
    series([](const BalanceMinute& m) { return m.money; }, yOfAmount, kMoney);
    series([](const BalanceMinute& m) { return static_cast<double>(m.videos); }, yOfLevel, kVideos);
    series([](const BalanceMinute& m) { return static_cast<double>(m.level); }, yOfLevel, kLevel);
    for (const BalanceMinute& m : minutes)
        if (!m.purchases.empty()) {
            const int x = static_cast<int>(xOf(m.minute));
            canvas.Box(x - 1, kTicks, x + 1, kTicks + 16, kInk);
        }

    // The legend, in the colours of the lines.
    int x = kLeft;
    // Each call moves the shared x past its swatch, its name and a gap, so the calls' order is the
    // order from left to right. "LEVEL" advances it by 32 + 60 + 36 = 128.
    const auto legend = [&](const std::string& name, Colour colour) {
        canvas.Box(x, 32, x + 24, 37, colour);
        canvas.Write(x + 32, 28, name, kInk);
        x += 32 + Canvas::WidthOf(name) + 36;
    };
    legend("MONEY $", kMoney);
    legend("VIEWS PER TAP", kPerTap);
    legend("VIEWS PER SECOND", kPerSecond);
    legend("FOLLOWERS", kFollowers);
    legend("LEVEL", kLevel);
    legend("VIDEOS", kVideos);
    canvas.Write(kLeft - 100, kTicks + 2, "BOUGHT", kInk);
    const std::string axis = "GAME MINUTES";
    canvas.Write((kLeft + kRight - Canvas::WidthOf(axis)) / 2, kTicks + 56, axis, kInk);
    return canvas.Take();
}
