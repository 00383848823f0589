// SDL itself, the window and its software renderer, opened together and closed together.
#pragma once

#include <memory>
#include <string>

#include "platform/core/letterbox.h"
#include "platform/sdl/window_place.h"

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

    // The window opens hidden, so that it can take its stored place first.
    void Show();
    bool shown() const;
    // Its place to store: where it is, or where it was before it went full screen.
    WindowPlace Place() const;
    // Takes a stored place, fitted to the displays there are now.
    void Restore(const WindowPlace& place);
    // Full screen on the desktop's own resolution, or back to the window's place.
    bool fullScreen() const;
    void SetFullScreen(bool on);
    // Notes where the window is as its place, unless it is full screen, maximised or minimised.
    void NoteWindowedPlace();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    WindowPlace windowed_;
};
