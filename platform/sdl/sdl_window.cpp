/*
 * Brings SDL, its font and image libraries, a window and a software renderer up in order, and
 * takes them down in reverse. Open reports the first fatal failure as text and returns null; the
 * destructor cleans up whatever had been started by then.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace {

constexpr const char* kHeadlessWay = "; to run without a window: zumbly --headless --script FILE";

bool HasDisplay() {
    // A driver named outright (dummy, offscreen, kmsdrm) needs no desktop session.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value && *value;
    };
    return (driver && *driver) || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, std::string& error) {
    if (!HasDisplay()) {
        error = std::string(
                    "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                    "is set)") +
                kHeadlessWay;
        return nullptr;
    }
    // Under X11 the software renderer would otherwise upload every frame through OpenGL:
    // slower, and about 100 MB more memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads this when a texture is created, so it is set before there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error =
            std::string("cannot start the window system (") + SDL_GetError() + ")" + kHeadlessWay;
        return nullptr;
    }
    // Owned from here on, so each later early return runs the destructor, which copes with a
    // partly opened window.
    std::unique_ptr<SdlWindow> opened(new SdlWindow);
    if (TTF_Init() != 0) {
        error = std::string("cannot start font rendering: ") + TTF_GetError();
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    opened->window_ = SDL_CreateWindow("Zumbly Clicker", SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (opened->window_)
        opened->renderer_ = SDL_CreateRenderer(opened->window_, -1, SDL_RENDERER_SOFTWARE);
    // Also catches a failed window, which leaves the renderer null. The message is copied before
    // the destructor shuts SDL down.
    if (!opened->renderer_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")" + kHeadlessWay;
        return nullptr;
    }
    // Typing starts when an input field is tapped, not before.
    SDL_StopTextInput();
    return opened;
}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws to.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

Letterbox SdlWindow::Fit(Vec2 screen) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return FitScreen(width, height, screen);
}
