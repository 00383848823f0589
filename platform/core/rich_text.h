// Rich text: the tags a Text understands (<b>, <i>, <color=#RRGGBB> or <color=name>,
// <size=N>), read into runs of one style, line by line. A tag that is not understood, or not
// closed properly, stays in the text as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 0;  // in the label's units, as fontSize
    bool operator==(const TextRun&) const = default;
};

// One line of runs; an empty line has none.
using TextLine = std::vector<TextRun>;

// The text split at line breaks into runs. With rich off, tags are plain text.
std::vector<TextLine> ParseRichText(std::string_view text, const TextRun& base, bool rich);
