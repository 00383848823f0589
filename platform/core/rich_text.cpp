/*
 * Turns tagged text into lines of styled runs in one pass. ParseRichText cuts the text at line
 * breaks and tags, StyleStack keeps the styles open at the current point, and Append adds each
 * piece to the current line under that style. A tag that StyleStack refuses falls through to the
 * plain text path, so it shows as typed.
 */
#include "platform/core/rich_text.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/compat/floating_from_chars.h"

namespace {

std::optional<Color> HexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so the end is checked too:
    // "12345G" is refused rather than read as 12345.
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    // Six digits get an opaque alpha, so FF0000 becomes FF0000FF and both forms share the shifts
    // below.
    if (hex.size() == 6) value = value << 8 | 0xFF;
    const auto channel = [value](int shift) { return ((value >> shift) & 0xFF) / 255.f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> NamedColor(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNames{{
        {"black", "000000"},
        {"white", "FFFFFF"},
        {"red", "FF0000"},
        {"green", "008000"},
        {"blue", "0000FF"},
        {"yellow", "FFFF00"},
        {"cyan", "00FFFF"},
        {"magenta", "FF00FF"},
        {"orange", "FFA500"},
        {"purple", "800080"},
        {"grey", "808080"},
        {"gray", "808080"},
    }};
    for (const auto& [known, hex] : kNames)
        if (known == name) return HexColor(hex);
    return std::nullopt;
}

std::optional<Color> ColorValue(std::string_view value) {
    if (value.starts_with('#')) return HexColor(value.substr(1));
    return NamedColor(value);
}

std::optional<float> SizeValue(std::string_view value) {
    float size = 0;
    const auto [end, ec] =
        compat::FloatingFromChars(value.data(), value.data() + value.size(), size);
    // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
    if (ec != std::errc() || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
    return size;
}

// The styles open at a point of the text, innermost last.
class StyleStack {
public:
    explicit StyleStack(const TextRun& base) : base_(base) {}

    // Applies one tag's body (between < and >); false when it is no tag we know.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++bold_, true;
        if (tag == "i") return ++italic_, true;
        // A closing tag with nothing open returns false and so stays in the text. Bold from the
        // base style is not counted here, so no tag can turn it off.
        if (tag == "/b") return bold_ > 0 && (--bold_, true);
        if (tag == "/i") return italic_ > 0 && (--italic_, true);
        // Each kind of style has its own count or stack, so tags may close in crossed order: after
        // <b><i></b> only italic is left.
        if (tag == "/color") return Pop(colors_);
        if (tag == "/size") return Pop(sizes_);
        if (tag.starts_with("color=")) return Push(colors_, ColorValue(tag.substr(6)));
        if (tag.starts_with("size=")) return Push(sizes_, SizeValue(tag.substr(5)));
        return false;
    }

    TextRun Current() const {
        TextRun run = base_;
        run.bold = base_.bold || bold_ > 0;
        run.italic = base_.italic || italic_ > 0;
        if (!colors_.empty()) run.color = colors_.back();
        if (!sizes_.empty()) run.size = sizes_.back();
        return run;
    }

private:
    template <typename T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        // A bad value pushes nothing, so its later closing tag closes an outer style of that kind,
        // or shows as text if there is none.
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextRun base_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

// Adds text to the line in the current style, joining it to the last run when that matches.
void Append(TextLine& line, std::string_view text, TextRun style) {
    if (text.empty()) return;
    style.text.clear();
    if (!line.empty()) {
        // Equality of runs covers their text, so it is cleared on both sides to compare the style
        // alone.
        TextRun last = line.back();
        last.text.clear();
        if (last == style) {
            line.back().text += text;
            return;
        }
    }
    style.text = text;
    line.push_back(std::move(style));
}

}  // namespace

std::vector<TextLine> ParseRichText(std::string_view text, const TextRun& base, bool rich) {
    // There is at least one line, even for empty text, and a break at the end adds an empty one.
    // The open styles live outside the lines, so they carry on across breaks.
    std::vector<TextLine> lines(1);
    StyleStack styles(base);
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (rich && c == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos &&
                styles.Apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // The search starts after i, so a refused < is taken as text and the loop moves on.
        // "a<x>b" is read as "a" and then "<x>b", which Append joins into one run.
        const size_t next = text.find_first_of(rich ? "\n<" : "\n", i + 1);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        Append(lines.back(), text.substr(i, end - i), styles.Current());
        i = end;
    }
    return lines;
}
