// Fitting the portrait virtual screen into a window of any shape: scaled to fit, centred, with
// bars on the sides that are left over. Converts both ways between window pixels (origin
// top-left, y down) and the virtual screen (origin bottom-left, y up) or world units.
#pragma once

#include "platform/base/geometry.h"

// Whole window pixels: the unit drawing happens in.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct Letterbox {
    Vec2 screen;      // the virtual screen's size
    float scale = 1;  // window pixels per virtual pixel
    float left = 0;   // window pixels of the bar on the left
    float top = 0;    // window pixels of the bar on top

    // The virtual screen's area in the window.
    PixelRect View() const;
    // The whole window's size in pixels, bars included.
    Vec2 Window() const { return {2 * left + screen.x * scale, 2 * top + screen.y * scale}; }
    // A window point as a virtual screen point.
    Vec2 WindowToScreen(Vec2 window) const;
    // Whether a virtual screen point lies on the screen (not on a bar).
    bool OnScreen(Vec2 screenPoint) const;
    // A world-unit area (origin at the screen's centre, y up) in window pixels, edges rounded.
    PixelRect WorldToWindow(const Rect& world) const;
};

// The virtual screen fitted into a window of this many pixels.
Letterbox FitScreen(int windowWidth, int windowHeight, Vec2 screen);
