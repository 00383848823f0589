// Where the window was and how large, kept between runs in the preference store under a key of
// the window's own, "zumbly.window": "X Y WIDTH HEIGHT FULL" (FULL 1 when it was full screen;
// the place is then the one it had before, which it takes when it leaves full screen).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;
    bool operator==(const WindowPlace&) const = default;
};

inline constexpr const char* kWindowPlaceKey = "zumbly.window";

std::string WindowPlaceText(const WindowPlace& place);
// Nothing when the text is not a place, or a size below 160 or above 16384 pixels.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);
// The place as it may be used with these displays (their usable areas): whole on the display
// it is most on, shrunk to fit it if need be; nothing when it is on none of them (a display
// since unplugged), so the window opens where the system puts a new one.
std::optional<WindowPlace> FittedToDisplays(const WindowPlace& place,
                                            const std::vector<Rect>& displays);
