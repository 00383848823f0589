// The window backend: the game's scene in an SDL window, drawn every frame, fed by the mouse,
// touch and keyboard. Frames are stepped by the caller (a script, with its own dt) or in real
// time by Run.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/frame_times.h"
#include "platform/log.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/system_clock.h"

struct WindowOptions {
    int width = 450;
    int height = 800;
    std::string assetsFolder;  // where sprites/, sounds/ and music/ lie
    // Makes the service the window plays clips with, its lines going to the log given; without
    // it, clips show no pictures.
    std::function<std::unique_ptr<ClipService>(Log&, const std::string& assetsFolder)> clips;
};

class SdlBackend {
public:
    // Opens the window with the engine in it; null, with one line in error, when a font is
    // missing or no window can be opened.
    static std::unique_ptr<SdlBackend> Open(const EngineOptions& engine,
                                            const WindowOptions& window, std::string& error);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend();

    Engine& engine() { return *engine_; }
    SceneRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_->window(); }

    // The first thing the loaded scene shows that cannot be found, or empty.
    std::string AssetProblem() const;
    // Handles the window's events, steps the scene by dt with drawing and shows the frame.
    void Step(float dt);
    // Plays in real time until the window is closed or the game quits, in the size and place
    // the window had when the last play closed it; F11 toggles full screen.
    void Run();
    // Keeps each real-time frame's work, present and interval, written to path when the run
    // ends (see FrameTimes).
    void RecordFrameTimes(std::string path);
    // Writes the virtual screen, at its own size, as a PNG file; the error or empty.
    std::string Screenshot(const std::string& path);
    // What a script's dump shows of the window under "drawn": where each image, label and field
    // of the screen goes when drawn at the screen's own size, in draw order.
    nlohmann::json Drawn();
    // Ends the program once the game has quit: the scene goes, with its saves written and its
    // clips stopped, and the process exits with this code at once, leaving the window and the
    // sound device to the system. SDL's own close of the sound device would wait two sound
    // buffers (46 ms) for the silence after the last sound to drain.
    [[noreturn]] void EndProgram(int code);

private:
    SdlBackend(std::unique_ptr<SdlWindow> window, const EngineOptions& engine,
               const WindowOptions& options);
    void HandleEvents(const Letterbox& view);
    void HandleWindowEvent(uint8_t what);
    // A frame up to its present: the events, the scene's frame and its drawing.
    void Work(float dt);
    void Present();
    void WriteFrameTimes();
    void ConnectShareSheet();

    // A log echoed from its first line on.
    struct EchoedLog : Log {
        explicit EchoedLog(bool echo) { SetEcho(echo); }
    };
    Highlights CurrentHighlights() const;

    std::unique_ptr<SdlWindow> window_;
    // The devices' own lines (no sound device, the decoder's version), echoed like the game's:
    // the devices are made before the engine, whose log they cannot reach yet.
    EchoedLog deviceLog_;
    Fonts fonts_;
    SdlScreen screen_;
    SdlBrowser browser_;
    SdlAudio audio_;
    std::unique_ptr<ClipService> clips_;
    SystemClock clock_;
    SdlClipboard clipboard_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrameTimes> frameTimes_;  // while recording
    std::string frameTimesPath_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    bool keepsPlace_ = false;  // real-time play stores the window's place when it closes
};
