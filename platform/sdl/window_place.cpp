/*
 * Writes a window's place as a line of five numbers, reads it back strictly, and fits it to the
 * displays there are now. Parsing checks only the form and the size; whether the position is on a
 * display is left to FittedToDisplays, so a parsed place should pass through it before use.
 */
#include "platform/sdl/window_place.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kSmallest = 160;
constexpr int kLargest = 16384;

// The shared area, or 0 when the two are apart or only touch. A window from x 1800 to 2200 shares
// a width of 120 with a display ending at 1920.
float Overlap(const WindowPlace& place, const Rect& display) {
    const float w = std::min<float>(place.x + place.width, display.x + display.width) -
                    std::max<float>(place.x, display.x);
    const float h = std::min<float>(place.y + place.height, display.y + display.height) -
                    std::max<float>(place.y, display.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// The order must match what ParseWindowPlace reads, for example "100 50 1280 720 0".
std::string WindowPlaceText(const WindowPlace& place) {
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " +
           std::to_string(place.width) + " " + std::to_string(place.height) + " " +
           (place.fullScreen ? "1" : "0");
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
    std::istringstream in{std::string(text)};
    WindowPlace place;
    int full = 0;
    // All five numbers must be there, with nothing but white space after them.
    if (!(in >> place.x >> place.y >> place.width >> place.height >> full) ||
        !(in >> std::ws).eof())
        return std::nullopt;
    if (place.width < kSmallest || place.height < kSmallest || place.width > kLargest ||
        place.height > kLargest || (full != 0 && full != 1))
        return std::nullopt;
    place.fullScreen = full == 1;
    return place;
}

std::optional<WindowPlace> FittedToDisplays(const WindowPlace& place,
                                            const std::vector<Rect>& displays) {
    const Rect* best = nullptr;
    float most = 0;
    // Only a larger overlap replaces the best, so the first display wins a tie and one with no
    // overlap is never chosen.
    for (const Rect& display : displays)
        if (const float overlap = Overlap(place, display); overlap > most) {
            most = overlap;
            best = &display;
        }
    if (!best) return std::nullopt;
    WindowPlace fitted = place;
    // Size is shrunk before position, since std::clamp needs its upper bound not below its lower.
    // On a display from 0 to 1920, a window 400 wide at 1800 moves to 1520.
    fitted.width = std::min(place.width, int(best->width));
    fitted.height = std::min(place.height, int(best->height));
    fitted.x = std::clamp(place.x, int(best->x), int(best->x + best->width) - fitted.width);
    fitted.y = std::clamp(place.y, int(best->y), int(best->y + best->height) - fitted.height);
    return fitted;
}
