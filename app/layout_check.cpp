#include "app/layout_check.h"

#include <algorithm>
#include <optional>

namespace {

using Json = nlohmann::json;

// Drawn areas come in whole window pixels turned into screen pixels: this much either way is
// rounding, not a fault.
constexpr float kSlack = 2;
// A label's line is a little taller than its letters; a box may be as low as the letters.
constexpr float kLeading = 8;

struct Area {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
};

Area AreaOf(const Json& j) {
    if (!j.is_array() || j.size() != 4) return {};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

std::optional<Area> Overlap(const Area& a, const Area& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.right(), b.right()), top = std::min(a.top(), b.top());
    if (right <= x || top <= y) return std::nullopt;
    return Area{x, y, right - x, top - y};
}

// Whether inner lies within outer, give or take `slack` on every side.
bool Within(const Area& inner, const Area& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.right() <= outer.right() + slack && inner.top() <= outer.top() + slack;
}

struct Label {
    size_t order;  // place in the drawing
    std::string path;
    std::string text;
    Area shown;  // the part of its letters that shows
};

std::string Named(const Label& label) {
    std::string text = label.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return label.path + " \"" + text + "\"";
}

}  // namespace

std::vector<std::string> LayoutFaults(const Json& dump) {
    std::vector<std::string> faults;
    const Json& drawn = dump.value("drawn", Json::array());
    if (!dump.contains("screen") || !drawn.is_array()) return {"the dump shows no drawing"};
    const Area screen{0, 0, dump["screen"][0].get<float>(), dump["screen"][1].get<float>()};

    std::vector<Label> labels;
    std::vector<std::pair<size_t, Area>> covers;  // opaque things drawn, where they show
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Json& d = drawn[i];
        const Area rect = AreaOf(d["rect"]), clip = AreaOf(d["clip"]);
        const auto shown = Overlap(rect, clip);
        if (!shown) continue;
        if (d.value("opaque", false)) covers.emplace_back(i, *shown);
        if (d.value("kind", "") != "text") continue;
        const Label label{i, d.value("path", ""), d.value("text", ""), *shown};
        const Area box = AreaOf(d["box"]);
        // Cut by a scroll view or a mask, the rest is scrolled away, not off the screen.
        const bool cut = !Within(rect, clip, kSlack) && !Within(screen, clip, kSlack);
        if (!cut && !Within(rect, screen, kSlack))
            faults.push_back("off the screen: " + Named(label));
        if (rect.x < box.x - kSlack || rect.right() > box.right() + kSlack)
            faults.push_back("wider than its box: " + Named(label));
        else if (rect.y < box.y - kLeading || rect.top() > box.top() + kLeading)
            faults.push_back("taller than its box: " + Named(label));
        labels.push_back(label);
    }
    for (size_t a = 0; a < labels.size(); ++a)
        for (size_t b = a + 1; b < labels.size(); ++b) {
            const auto both = Overlap(labels[a].shown, labels[b].shown);
            if (!both || both->w <= kSlack || both->h <= kSlack) continue;
            const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const auto& cover) {
                return cover.first > labels[a].order && cover.first < labels[b].order &&
                       Within(*both, cover.second, 0.5f);
            });
            if (!hidden)
                faults.push_back("overlapping: " + Named(labels[a]) + " and " + Named(labels[b]));
        }
    return faults;
}
