// The browser backend: the game's scene on the page's canvas, one frame per animation frame
// of the browser, fed by the page's pointer (touch and mouse alike) and keys. The virtual
// screen is fitted into the canvas; on a phone the page makes it the phone's own ratio, so it
// fills the screen, and on a desktop it is letterboxed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/letterbox.h"
#include "platform/log.h"
#include "platform/web/canvas_renderer.h"
#include "platform/web/wall_clock.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_clipboard.h"
#include "platform/web/web_clips.h"
#include "platform/web/web_screen.h"

// Devices to play on instead of the browser's: a script's, so that its run is repeatable (a
// clock its frames move on, a browser that only records, sound that is only timed, and the
// engine's own clipboard, as a headless run has).
struct WebDeviceChoice {
    Clock* clock = nullptr;
    Browser* browser = nullptr;
    AudioDevice* audio = nullptr;
    bool memoryClipboard = false;
};

class WebBackend {
public:
    WebBackend(const EngineOptions& options, std::string assetsFolder,
               const WebDeviceChoice& instead = {});
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Engine& engine() { return *engine_; }
    CanvasRenderer& renderer() { return renderer_; }
    WebClipboard& clipboard() { return clipboard_; }

    // Steps the scene by dt and draws the frame.
    void Step(float dt);
    // The finger: 0 down, 1 moved, 2 up, at a canvas pixel.
    void Pointer(int phase, float x, float y);
    // The wheel over a canvas pixel, in notches (positive: away from the player, scrolling up).
    void Wheel(float x, float y, float notches);
    // Typing into the field last tapped: text typed, or 8 (backspace) or 13 (enter).
    void Type(const std::string& typed);
    void Key(int code);
    // Writes the virtual screen at its own size as a PNG file; the error or empty.
    std::string Screenshot(const std::string& path);

private:
    // The virtual screen fitted into the canvas as the page sizes it now.
    Letterbox View() const;
    WebHighlights Highlights() const;
    void FocusAt(Vec2 screen);

    // The devices' own lines: they are made before the engine, whose log they cannot reach.
    Log deviceLog_;
    WebScreen screen_;
    WebBrowser browser_;
    WebAudio audio_;
    WebClips clips_;
    WallClock clock_;
    WebClipboard clipboard_;
    std::unique_ptr<Engine> engine_;
    CanvasRenderer renderer_{clips_};
    bool down_ = false;
    uint64_t pressed_ = 0;
    uint64_t focused_ = 0;
};
