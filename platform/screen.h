// The screen: its size in virtual pixels, and reading it into a picture.
#pragma once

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
