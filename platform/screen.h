// The screen: its size in virtual pixels, and reading it into a picture.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"

// A 24-bit RGB picture, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Reads what is shown now; false where nothing is drawn (headless).
    virtual bool Capture(RgbImage& out) = 0;
};

// The interface is laid out for a screen this many pixels across and scaled to the screen's
// width, so every phone shows all of it; its height follows the screen's ratio.
constexpr float kLayoutWidth = 1080;

// Screen pixels per unit of the interface's layout.
inline float LayoutScale(const Screen& screen) {
    return screen.width() > 0 ? static_cast<float>(screen.width()) / kLayoutWidth : 1;
}

// The screen's size in the interface's units: 1080 across, as tall as the screen's ratio makes
// it, in whole units (a feed card is one screen height below the last).
inline Vec2 LayoutSize(const Screen& screen) {
    return {kLayoutWidth, std::round(static_cast<float>(screen.height()) / LayoutScale(screen))};
}

// A screen of a fixed size that shows nothing.
class HeadlessScreen final : public Screen {
public:
    HeadlessScreen(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool Capture(RgbImage&) override { return false; }

private:
    int width_;
    int height_;
};
