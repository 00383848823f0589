// SDL itself, the window and its software renderer, opened together and closed together.
#pragma once

#include <memory>
#include <string>

#include "platform/letterbox.h"

struct SDL_Renderer;
struct SDL_Window;

class SdlWindow {
public:
    // Starts SDL's video, fonts and pictures and opens a resizable window of this size; null,
    // with one line in error, where there is no display or SDL cannot open a window.
    static std::unique_ptr<SdlWindow> Open(int width, int height, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The virtual screen fitted into the window as it is now.
    Letterbox Fit(Vec2 screen) const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
