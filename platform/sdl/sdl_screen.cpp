/*
 * Keeps what is needed to draw a frame and, on request, draws it into a temporary texture and
 * reads the pixels back.
 */
#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

void SdlScreen::SetDrawing(SDL_Renderer* renderer, DrawFrame draw) {
    renderer_ = renderer;
    draw_ = std::move(draw);
}

bool SdlScreen::Capture(RgbImage& out) {
    if (!renderer_ || !draw_) return false;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                            SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target) return false;
    SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
    bool read = SDL_SetRenderTarget(renderer_, target) == 0;
    if (read) {
        draw_(FitScreen(width_, height_, {float(width_), float(height_)}));
        out.width = width_;
        out.height = height_;
        // Rows are packed at three bytes a pixel, matching the pitch given below: 640x360 takes
        // 691200 bytes.
        out.pixels.resize(static_cast<size_t>(width_) * height_ * 3);
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.pixels.data(),
                                    width_ * 3) == 0;
    }
    // Runs after a failure too, and before the texture it replaces is destroyed.
    SDL_SetRenderTarget(renderer_, shown);
    SDL_DestroyTexture(target);
    return read;
}
