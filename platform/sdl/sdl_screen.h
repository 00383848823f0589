// The window's screen: the virtual screen's size, and reading it at that size. A capture draws
// the current frame once more into a picture the size of the virtual screen, whatever the
// window's size, so screenshots look the same from any window.
#pragma once

#include <functional>

#include "platform/core/letterbox.h"
#include "platform/screen.h"

struct SDL_Renderer;

class SdlScreen final : public Screen {
public:
    // Draws the current frame into the renderer's target, fitted to this letterbox.
    using DrawFrame = std::function<void(const Letterbox&)>;

    SdlScreen(int width, int height) : width_(width), height_(height) {}

    // What a capture draws with; until set, a capture reads nothing.
    void SetDrawing(SDL_Renderer* renderer, DrawFrame draw);

    Vec2 size() const { return {float(width_), float(height_)}; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool Capture(RgbImage& out) override;

private:
    int width_;
    int height_;
    SDL_Renderer* renderer_ = nullptr;
    DrawFrame draw_;
};
