/*
 * Starts SDL with its font and image libraries, creates the hidden window and its software
 * renderer, and shuts them all down together. Open builds everything in order, and when a later
 * step fails, the destructor undoes the earlier ones. The rest tracks where the window belongs:
 * windowed_ keeps the last ordinary position and size, so that full screen, maximising and
 * minimising do not overwrite it.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kHeadlessWay = "; to run without a window: zumbly --headless --script FILE";

bool HasDisplay() {
    // A driver named outright (dummy, offscreen, kmsdrm) needs no desktop session.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // A variable that is set but empty counts as not set.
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
    // Read when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The desktop matches the window to its menu entry (StartupWMClass of
    // desktop/com.zumbly.clicker.desktop.in) by this name.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", "com.zumbly.clicker");
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", "com.zumbly.clicker");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error =
            std::string("cannot start the window system (") + SDL_GetError() + ")" + kHeadlessWay;
        return nullptr;
    }
    // From here on every early return runs the destructor. The constructor is private, so
    // make_unique could not call it.
    std::unique_ptr<SdlWindow> opened(new SdlWindow);
    if (TTF_Init() != 0) {
        error = std::string("cannot start font rendering: ") + TTF_GetError();
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    opened->window_ =
        SDL_CreateWindow("Zumbly Clicker", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (opened->window_)
        opened->renderer_ = SDL_CreateRenderer(opened->window_, -1, SDL_RENDERER_SOFTWARE);
    // Catches both failures, as renderer_ also stays null without a window. The message is copied
    // before the destructor shuts SDL down.
    if (!opened->renderer_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")" + kHeadlessWay;
        return nullptr;
    }
    // Typing starts when an input field is tapped, not before.
    SDL_StopTextInput();
    // Gives windowed_ real values, so Place has an answer before the window is ever moved.
    opened->NoteWindowedPlace();
    return opened;
}

SdlWindow::~SdlWindow() {
    // Must cope with a half-finished Open, hence the checks. The renderer goes before its window,
    // and both before SDL itself.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

Letterbox SdlWindow::Fit(Vec2 screen) const {
    int width = 0, height = 0;
    // Asks for the renderer's pixels, which can differ from the window's size on high-density
    // displays.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return FitScreen(width, height, screen);
}

void SdlWindow::Show() {
    SDL_ShowWindow(window_);
}

bool SdlWindow::shown() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

WindowPlace SdlWindow::Place() const {
    // Position and size are those last noted; only the full screen flag is read now.
    WindowPlace place = windowed_;
    place.fullScreen = fullScreen();
    return place;
}

void SdlWindow::NoteWindowedPlace() {
    if (fullScreen() ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void SdlWindow::Restore(const WindowPlace& stored) {
    std::vector<Rect> displays;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect usable;
        // A display whose bounds cannot be read is left out.
        if (SDL_GetDisplayUsableBounds(d, &usable) == 0)
            displays.push_back(
                {float(usable.x), float(usable.y), float(usable.w), float(usable.h)});
    }
    // With no fitting place the window stays where Open put it.
    if (const auto place = FittedToDisplays(stored, displays)) {
        SDL_SetWindowSize(window_, place->width, place->height);
        SDL_SetWindowPosition(window_, place->x, place->y);
    }
    // Noted before going full screen, so that leaving it later has a place to store.
    NoteWindowedPlace();
    if (stored.fullScreen) SetFullScreen(true);
}

bool SdlWindow::fullScreen() const {
    // This mask includes SDL's plain full screen bit, so either kind counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
    // Has to come before the switch; if the window is already full screen, the call keeps the
    // earlier place.
    if (on) NoteWindowedPlace();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
