/*
 * Fits a virtual screen into a window at one uniform scale and converts points and areas between
 * them. FitScreen works out the scale and bars that the other methods read; the conversions differ
 * in their origins, so their results can't be mixed.
 */
#include "platform/core/letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox FitScreen(int windowWidth, int windowHeight, Vec2 screen) {
    // The tighter axis sets the scale: a 500 by 1000 screen in a 1000 by 1000 window gets scale 1
    // and bars of 250 left and right.
    const float scale = std::min(windowWidth / screen.x, windowHeight / screen.y);
    return {screen, scale, (windowWidth - screen.x * scale) / 2,
            (windowHeight - screen.y * scale) / 2};
}

PixelRect Letterbox::View() const {
    return WorldToWindow({-screen.x / 2, -screen.y / 2, screen.x, screen.y});
}

Vec2 Letterbox::WindowToScreen(Vec2 window) const {
    return {(window.x - left) / scale, screen.y - (window.y - top) / scale};
}

bool Letterbox::OnScreen(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

PixelRect Letterbox::WorldToWindow(const Rect& world) const {
    // Both edges are rounded, so neighbouring areas meet without a gap or an overlap.
    const auto x = [&](float wx) {
        return static_cast<int>(std::lround(left + (wx + screen.x / 2) * scale));
    };
    const auto y = [&](float wy) {
        return static_cast<int>(std::lround(top + (screen.y / 2 - wy) * scale));
    };
    const int x0 = x(world.x), x1 = x(world.x + world.width);
    // y flips, so the area's upper world edge gives the smaller window y.
    const int y0 = y(world.y + world.height), y1 = y(world.y);
    return {x0, y0, x1 - x0, y1 - y0};
}
