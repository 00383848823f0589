#include "platform/web/page_link.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/web/web_backend.h"

namespace {

// A frame at most this long: after the tab was hidden, the game does not leap ahead.
constexpr double kLongestFrame = 0.1;
constexpr size_t kFramesTimed = 100000;

struct Link {
    WebBackend* backend = nullptr;
    std::function<std::string()> sceneJson;
    std::function<void()> afterFrame;
    double lastFrame = 0;
    // How long each of the last frames took to step and draw, in ms (the benchmark page's).
    std::vector<float> frameMs;
    std::string reply;  // the text of the last call that returns one
};
Link link;

void Frame() {
    const double now = emscripten_get_now() / 1000;
    const double dt =
        link.lastFrame == 0 ? 1.0 / 60 : std::min(kLongestFrame, now - link.lastFrame);
    link.lastFrame = now;
    link.backend->Step(static_cast<float>(dt));
    if (link.frameMs.size() < kFramesTimed)
        link.frameMs.push_back(float(emscripten_get_now() - now * 1000));
    if (link.afterFrame) link.afterFrame();
    if (link.backend->engine().quitting()) emscripten_cancel_main_loop();
}

}  // namespace

void LinkPage(WebBackend& backend, std::function<std::string()> sceneJson) {
    link.backend = &backend;
    link.sceneJson = std::move(sceneJson);
}

void RunFramesInPage(std::function<void()> afterFrame) {
    link.afterFrame = std::move(afterFrame);
    emscripten_set_main_loop(Frame, 0, false);
}

extern "C" {

// The scene, the game state and the preferences as JSON, as a script's dump writes them (the
// browser tests read the game's state through it).
EMSCRIPTEN_KEEPALIVE const char* zumbly_scene_json() {
    link.reply = link.backend && link.sceneJson ? link.sceneJson() : "";
    return link.reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void zumbly_pointer(int phase, float x, float y) {
    if (link.backend) link.backend->Pointer(phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void zumbly_wheel(float x, float y, float notches) {
    if (link.backend) link.backend->Wheel(x, y, notches);
}

EMSCRIPTEN_KEEPALIVE void zumbly_type(const char* text) {
    if (link.backend) link.backend->Type(text);
}

EMSCRIPTEN_KEEPALIVE void zumbly_key(int code) {
    if (link.backend) link.backend->Key(code);
}

// The frames' times since the last call, in ms, as a JSON list, and the canvas's draw calls in
// the last frame; the benchmark page reads them.
EMSCRIPTEN_KEEPALIVE const char* zumbly_frame_times() {
    link.reply =
        "{\"calls\": " + std::to_string(link.backend ? link.backend->renderer().calls() : 0) +
        ", \"ms\": [";
    for (size_t i = 0; i < link.frameMs.size(); ++i)
        link.reply += (i ? "," : "") + std::to_string(link.frameMs[i]);
    link.reply += "]}";
    link.frameMs.clear();
    return link.reply.c_str();
}

// The page's answer to the clipboard's read: the text, or null when it has none to give.
EMSCRIPTEN_KEEPALIVE void zumbly_clipboard_text(const char* text) {
    if (link.backend)
        link.backend->clipboard().Answer(text ? std::optional<std::string>(text) : std::nullopt);
}

// The page is going away (closed, or hidden on a phone, which may end it unseen): the game
// quits as on a desktop, so the preference store is written.
EMSCRIPTEN_KEEPALIVE void zumbly_quit() {
    if (link.backend && !link.backend->engine().quitting()) link.backend->engine().Quit();
}
}
