/*
 * Draws short text by scaling pen strokes from a small table. Caption finds each character in
 * Glyphs, has Strokes parse its entry into grid points, then places and draws them. The table is
 * built on first use and only read afterwards, while the strokes are parsed again on every call.
 */
#include "assets/clips/lettering.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace clips {

namespace {

// Each glyph on a grid 4 wide and 6 tall: strokes separated by '|', each a list of "x,y".
const std::map<char, const char*>& Glyphs() {
    static const std::map<char, const char*> glyphs{
        {'0', "0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1"},
        {'1', "1,1 2,0 2,6|1,6 3,6"},
        {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
        {'3', "0,0 4,0 2,2.5 3,2.5 4,3.5 4,5 3,6 1,6 0,5"},
        {'4', "3,6 3,0 0,4 4,4"},
        {'5', "4,0 0,0 0,2.5 3,2.5 4,3.5 4,5 3,6 0,6"},
        {'6', "3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 3,2.5 0,2.5"},
        {'7', "0,0 4,0 1.5,6"},
        {'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
        {'9', "4,3.5 1,3.5 0,2.5 0,1 1,0 3,0 4,1 4,5 3,6 1,6"},
        {'!', "2,0 2,4|2,6 2,6"},
        {'?', "0,1 1,0 3,0 4,1 4,2 2,3.5 2,4.2|2,6 2,6"},
        {':', "2,2 2,2|2,5 2,5"},
        {'.', "2,6 2,6"},
        {'+', "2,1.5 2,4.5|0.5,3 3.5,3"},
        {'x', "0.7,2.7 3.3,6|3.3,2.7 0.7,6"},
        {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2.5,3"},
        {'K', "0,0 0,6|4,0 0,3.5|1.3,2.7 4,6"},
        {'M', "0,6 0,0 2,3.5 4,0 4,6"},
        {'O', "0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1"},
        {'W', "0,0 1,6 2,2.5 3,6 4,0"},
    };
    return glyphs;
}

// Expects pairs written exactly as "x,y", since end + 1 steps over the comma, and a locale whose
// decimal point is '.', which strtof follows. "2,0 2,4|2,6 2,6" gives two strokes; the second,
// with equal points, is how the table writes a dot.
std::vector<std::vector<Vec>> Strokes(const char* glyph) {
    std::vector<std::vector<Vec>> strokes(1);
    const char* p = glyph;
    while (*p) {
        if (*p == '|') {
            strokes.emplace_back();
            ++p;
        } else if (*p == ' ') {
            ++p;
        } else {
            char* end = nullptr;
            const float x = std::strtof(p, &end);
            const float y = std::strtof(end + 1, &end);
            strokes.back().push_back({x, y});
            p = end;
        }
    }
    return strokes;
}

}  // namespace

void Caption(Canvas& canvas, const std::string& text, Vec centre, float height, Colour colour) {
    const float unit = height / 6;  // one step of the grid
    const float advance = unit * 6;
    const float weight = unit * 0.55f;
    // A glyph is 4 units wide on an advance of 6, so the first one's half width, 2 units, comes
    // off too. At height 60, two characters span from 50 left of the centre to 50 right.
    const Vec start{centre.x - advance * (float(text.size()) - 1) / 2 - 2 * unit,
                    centre.y - height / 2};
    // All outlines go first, so no letter's outline covers its neighbour's colour.
    for (const bool outline : {true, false})
        for (size_t i = 0; i < text.size(); ++i) {
            const auto glyph = Glyphs().find(text[i]);
            // The position comes from i, so a skipped character still leaves its gap.
            if (glyph == Glyphs().end()) continue;
            for (const auto& stroke : Strokes(glyph->second)) {
                std::vector<Vec> points;
                for (const Vec& p : stroke)
                    points.push_back(start + Vec{advance * float(i) + p.x * unit, p.y * unit});
                if (outline)
                    canvas.Stroke(points, weight + unit * 0.45f, {Hex(0x1b1530), 0.9f, 1});
                else
                    canvas.Stroke(points, weight, {colour});
            }
        }
}

}  // namespace clips
