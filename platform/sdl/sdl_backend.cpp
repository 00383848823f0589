#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl/png_writer.h"

namespace {

// Real-time play: a frame at most this long (after a stall, the game does not leap ahead),
// and at most this many frames a second (the software renderer has no vertical sync).
constexpr double kLongestFrame = 0.1;
constexpr double kFrameRate = 60;

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const EngineOptions& engine,
                                             const WindowOptions& window, std::string& error) {
    if (const std::string missing = Fonts::MissingFile(); !missing.empty()) {
        error = "missing font file: " + missing + " (scripts/install-deps installs it)";
        return nullptr;
    }
    auto opened = SdlWindow::Open(window.width, window.height, error);
    if (!opened) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(opened), engine, window));
}

SdlBackend::SdlBackend(std::unique_ptr<SdlWindow> window, const EngineOptions& engine,
                       const WindowOptions& options)
    : window_(std::move(window)),
      deviceLog_(engine.echoLog),
      fonts_(deviceLog_),
      screen_(engine.screenWidth, engine.screenHeight),
      browser_(deviceLog_),
      audio_(deviceLog_, options.assetsFolder),
      clips_(options.clips ? options.clips(deviceLog_, options.assetsFolder)
                           : std::make_unique<NoClips>()) {
    engine_ = std::make_unique<Engine>(engine,
                                       Engine::Devices{screen_, browser_, audio_, *clips_, clock_});
    renderer_ = std::make_unique<SceneRenderer>(window_->renderer(), fonts_, options.assetsFolder);
    input_ = std::make_unique<SdlInput>(*engine_);
    ConnectShareSheet();
    screen_.SetDrawing(window_->renderer(), [this](const Letterbox& view) {
        renderer_->Draw(engine_->scene, view, CurrentHighlights(), 0);
    });
}

// The share overlay's two offers reach the desktop: the clipboard, and the file manager for the
// cache folder (our own folder, so it may be opened, unlike any address a save could hold).
void SdlBackend::ConnectShareSheet() {
    Log& log = deviceLog_;
    engine_->shareSheet.copyText = [&log](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            log.Warning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
    };
    engine_->shareSheet.openFolder = [&log](const std::string& folder) {
        if (SDL_OpenURL(("file://" + folder).c_str()) != 0)
            log.Warning("cannot open " + folder + ": " + SDL_GetError());
    };
}

// The scene goes before the devices it plays on and the window it draws into.
SdlBackend::~SdlBackend() {
    engine_.reset();
    renderer_.reset();
}

void SdlBackend::EndProgram(int code) {
    engine_.reset();
    clips_.reset();  // a module still loading is waited for
    std::exit(code);
}

std::string SdlBackend::AssetProblem() const {
    return renderer_->sprites().Problem(engine_->scene);
}

Highlights SdlBackend::CurrentHighlights() const {
    // The caret shows for the first half of every second.
    const bool caretShown = std::fmod(engine_->scene.time(), 1.0) < 0.5;
    return {input_->pressedControl(), input_->focusedField(), caretShown};
}

void SdlBackend::HandleEvents(const Letterbox& view) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine_->Quit();
        input_->Handle(event, view);
    }
}

void SdlBackend::Step(float dt) {
    HandleEvents(window_->Fit(screen_.size()));
    if (engine_->quitting()) return;
    // Fitted again: the window may have been resized by the events just handled.
    const Letterbox view = window_->Fit(screen_.size());
    engine_->scene.Frame(dt,
                         [&] { renderer_->Draw(engine_->scene, view, CurrentHighlights(), dt); });
    SDL_RenderPresent(window_->renderer());
    renderer_->EndFrame();
}

void SdlBackend::Run() {
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine_->quitting()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(kLongestFrame, (now - last) / ticks);
        last = now;
        Step(static_cast<float>(dt));
        const double spent = (SDL_GetPerformanceCounter() - now) / ticks;
        if (spent < 1 / kFrameRate) SDL_Delay(static_cast<Uint32>((1 / kFrameRate - spent) * 1000));
    }
}

std::string SdlBackend::Screenshot(const std::string& path) {
    RgbImage image;
    if (!screen_.Capture(image)) return std::string("cannot read the screen: ") + SDL_GetError();
    return WritePng(image, path);
}
