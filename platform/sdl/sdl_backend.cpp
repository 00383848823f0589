#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <unordered_map>

#include "platform/sdl/large_allocations.h"
#include "platform/sdl/png_writer.h"

namespace {

// Real-time play: a frame at most this long (after a stall, the game does not leap ahead),
// and at most this many frames a second (the software renderer has no vertical sync).
constexpr double kLongestFrame = 0.1;
constexpr double kFrameRate = 60;
// Sleeping wakes up late by up to a few hundred microseconds on a busy machine: the last of
// the wait for a present is spent yielding instead.
constexpr double kWaitAwake = 0.0015;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits until the steady clock reads `until` (seconds).
void SleepUntil(double until) {
    if (const double asleep = until - kWaitAwake - Now(); asleep > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(asleep));
    while (Now() < until)
        std::this_thread::yield();
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const EngineOptions& engine,
                                             const WindowOptions& window, std::string& error) {
    ReturnLargeAllocationsWhenFreed();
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
    engine_ = std::make_unique<Engine>(
        engine, Engine::Devices{screen_, browser_, audio_, *clips_, clock_, &clipboard_});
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
    engine_->shareSheet.copyText = [this, &log](const std::string& text) {
        if (!clipboard_.SetText(text))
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
    WriteFrameTimes();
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
        if (event.type == SDL_QUIT) {
            if (keepsPlace_)
                engine_->prefs.SetString(kWindowPlaceKey, WindowPlaceText(window_->Place()));
            engine_->Quit();
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            window_->SetFullScreen(!window_->fullScreen());
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window.event);
        input_->Handle(event, view);
    }
}

void SdlBackend::HandleWindowEvent(uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_->NoteWindowedPlace();
            return;
        // Nobody hears a game they cannot see: its sounds wait for the window.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            audio_.SetPaused(true);
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            audio_.SetPaused(false);
            return;
        default:
            return;
    }
}

void SdlBackend::Step(float dt) {
    if (!window_->shown()) window_->Show();
    Work(dt);
    Present();
}

void SdlBackend::Work(float dt) {
    HandleEvents(window_->Fit(screen_.size()));
    if (engine_->quitting()) return;
    // Fitted again: the window may have been resized by the events just handled.
    const Letterbox view = window_->Fit(screen_.size());
    engine_->scene.Frame(dt,
                         [&] { renderer_->Draw(engine_->scene, view, CurrentHighlights(), dt); });
}

void SdlBackend::Present() {
    SDL_RenderPresent(window_->renderer());
    renderer_->EndFrame();
}

void SdlBackend::Run() {
    // Play opens where the last play left the window; a script's window keeps its first size.
    keepsPlace_ = true;
    if (const auto place = ParseWindowPlace(engine_->prefs.GetString(kWindowPlaceKey)))
        window_->Restore(*place);
    window_->Show();
    // The presents are paced, not the frames' starts: each frame is shown one display interval
    // after the one before, however long its work took, so a frame that works longer than
    // another does not show later than it.
    constexpr double period = 1 / kFrameRate;
    double lastPresented = 0;
    double shownAt = Now() + period;  // when this frame is due on screen
    float dt = static_cast<float>(period);
    while (!engine_->quitting()) {
        const double start = Now();
        Work(dt);
        if (engine_->quitting()) break;
        const double worked = Now();
        SleepUntil(shownAt);
        const double presenting = Now();
        Present();
        const double presented = Now();
        if (frameTimes_)
            frameTimes_->Add({start, worked - start, presented - presenting,
                              lastPresented > 0 ? presented - lastPresented : 0});
        lastPresented = presented;
        // A frame that worked past its time puts the next one a whole interval after its
        // present, rather than rushing the next ones to catch up.
        const double next = std::max(shownAt + period, presented + period / 2);
        dt = static_cast<float>(std::min(kLongestFrame, next - shownAt));
        shownAt = next;
    }
    WriteFrameTimes();
}

void SdlBackend::RecordFrameTimes(std::string path) {
    frameTimes_ = std::make_unique<FrameTimes>();
    frameTimesPath_ = std::move(path);
}

void SdlBackend::WriteFrameTimes() {
    if (!frameTimes_) return;
    if (const std::string error = frameTimes_->Write(frameTimesPath_); !error.empty())
        deviceLog_.Warning("frame times: " + error);
    frameTimes_.reset();
}

namespace {

const char* KindName(DrawnArea::Kind kind) {
    switch (kind) {
        case DrawnArea::Kind::Image:
            return "image";
        case DrawnArea::Kind::Text:
            return "text";
        case DrawnArea::Kind::Field:
            return "field";
        case DrawnArea::Kind::Clip:
            return "clip";
    }
    return "";
}

nlohmann::json AreaJson(const Rect& r) {
    const auto whole = [](float v) { return std::lround(v * 10) / 10.0; };
    return {whole(r.x), whole(r.y), whole(r.width), whole(r.height)};
}

void PathsById(const GameObject& o, std::unordered_map<uint64_t, const GameObject*>& out) {
    out[o.id()] = &o;
    for (const auto& child : o.children())
        PathsById(*child, out);
}

}  // namespace

nlohmann::json SdlBackend::Drawn() {
    // Drawn again at the screen's own size, as a screenshot is, so labels are measured at the
    // size the layout is made for.
    RgbImage ignored;
    screen_.Capture(ignored);
    std::unordered_map<uint64_t, const GameObject*> objects;
    for (const auto& root : engine_->scene.roots())
        PathsById(*root, objects);
    nlohmann::json drawn = nlohmann::json::array();
    for (const DrawnArea& d : renderer_->drawn()) {
        const auto found = objects.find(d.object);
        if (found == objects.end()) continue;
        nlohmann::json j{{"path", found->second->Path()},
                         {"kind", KindName(d.kind)},
                         {"rect", AreaJson(d.area)},
                         {"box", AreaJson(d.box)},
                         {"clip", AreaJson(d.clip)}};
        if (d.opaque) j["opaque"] = true;
        if (const auto* text = found->second->GetComponent<Text>();
            text && d.kind == DrawnArea::Kind::Text)
            j["text"] = text->text;
        drawn.push_back(std::move(j));
    }
    return drawn;
}

std::string SdlBackend::Screenshot(const std::string& path) {
    RgbImage image;
    if (!screen_.Capture(image)) return std::string("cannot read the screen: ") + SDL_GetError();
    return WritePng(image, path);
}
