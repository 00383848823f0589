// The page's screen: the virtual screen's size, and reading it at that size. A capture draws
// the current frame once more at the virtual screen's own size and reads the canvas back, so
// a screenshot looks the same on any phone; the next frame draws at the page's size again.
#pragma once

#include <functional>

#include "platform/screen.h"

class WebScreen final : public Screen {
public:
    WebScreen(int width, int height) : width_(width), height_(height) {}
    // Draws the current frame at the virtual screen's size.
    void SetDrawing(std::function<void()> draw) { draw_ = std::move(draw); }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool Capture(RgbImage& out) override;

private:
    int width_;
    int height_;
    std::function<void()> draw_;
};
