// zumbly in the browser: the game on the page's canvas, one frame per animation frame; or,
// with --script, a script run with drawing (the browser tests' scenarios), its exit code left
// for the page. The page (platform/web/page/boot.js) mounts the data folder from the browser's
// storage, puts the sounds in place and passes the screen's size before this starts.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/options.h"
#include "app/script_runner.h"
#include "app/service_command.h"
#include "content/content_data.h"
#include "content/scene.h"
#include "platform/headless/ad_controls.h"
#include "platform/headless/service_dumps.h"
#include "platform/web/persisted_file_ops.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_http.h"

namespace {

// A frame at most this long: after the tab was hidden, the game does not leap ahead.
constexpr double kLongestFrame = 0.1;

struct Game {
    std::unique_ptr<WebBackend> backend;
    double lastFrame = 0;
};
Game game;
PersistedFileOps persistedFiles;
WebHttp webHttp;

void Frame() {
    const double now = emscripten_get_now() / 1000;
    const double dt =
        game.lastFrame == 0 ? 1.0 / 60 : std::min(kLongestFrame, now - game.lastFrame);
    game.lastFrame = now;
    game.backend->Step(static_cast<float>(dt));
    if (game.backend->engine().quitting()) emscripten_cancel_main_loop();
}

int RunScript(const AppOptions& options) {
    Engine& engine = game.backend->engine();
    ScriptRunner runner(
        engine, [](float dt) { game.backend->Step(dt); }, std::cout);
    runner.AddDumpSections(
        {AdsDumpSection(engine.houseAds),
         {"leaderboard", [&] { return LeaderboardJson(engine.gameServices); }},
         {"notifications", [&] { return NotificationsJson(engine.notifications); }},
         {"shares", [&] { return SharesJson(engine.shareSheet); }}});
    runner.AddCommand("service",
                      [&engine](const std::vector<std::string>& words, const std::string&) {
                          return ControlService(engine, words);
                      });
    runner.AddCommand(
        "screenshot",
        [](const std::vector<std::string>& words, const std::string& path) -> std::string {
            if (words.size() < 2) return "screenshot: expected a file name";
            const std::string written = game.backend->Screenshot(path);
            return written.empty() ? written : "screenshot: " + written;
        });
    const int result = runner.RunFile(options.script, std::cerr);
    engine.Quit();
    return result;
}

}  // namespace

extern "C" {

// The page's canvas, in its own pixels.
EMSCRIPTEN_KEEPALIVE void zumbly_canvas_size(int width, int height) {
    if (game.backend) game.backend->SetCanvasSize(width, height);
}

EMSCRIPTEN_KEEPALIVE void zumbly_pointer(int phase, float x, float y) {
    if (game.backend) game.backend->Pointer(phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void zumbly_wheel(float x, float y, float notches) {
    if (game.backend) game.backend->Wheel(x, y, notches);
}

EMSCRIPTEN_KEEPALIVE void zumbly_type(const char* text) {
    if (game.backend) game.backend->Type(text);
}

EMSCRIPTEN_KEEPALIVE void zumbly_key(int code) {
    if (game.backend) game.backend->Key(code);
}

// The page is going away (closed, or hidden on a phone, which may end it unseen): the game
// quits as on a desktop, so the preference store is written.
EMSCRIPTEN_KEEPALIVE void zumbly_quit() {
    if (game.backend && !game.backend->engine().quitting()) game.backend->engine().Quit();
}
}

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "zumbly: " << error << "\n";
        return 2;
    }
    auto content = LoadContentData(DefaultContentFolder(), error);
    if (!content) {
        std::cerr << "zumbly: " << error << "\n";
        return 1;
    }
    if (!options->worldTime.empty()) content->config["worldTimeUrl"] = options->worldTime;
    EngineOptions engine;
    engine.dataFolder = options->dataDir.empty() ? "/data" : options->dataDir;
    engine.cacheFolder = Files::Join(engine.dataFolder, "cache");
    engine.seed = options->seed;
    engine.screenWidth = options->screenWidth;
    engine.screenHeight = options->screenHeight;
    engine.assetsFolder = ZUMBLY_ASSETS_DIR;
    // No thread to write on: saves are written at once, and kept by the browser.
    engine.backgroundWrites = false;
    engine.fileOps = &persistedFiles;
    // A script run is repeatable: it reaches no network unless given a world-time service.
    if (options->script.empty() || !options->worldTime.empty()) engine.http = &webHttp;
    game.backend = std::make_unique<WebBackend>(engine, ZUMBLY_ASSETS_DIR);
    game.backend->engine().scene.Load([&](Scene& scene) { BuildGameScene(scene, *content); });
    if (!options->script.empty()) {
        const int result = RunScript(*options);
        std::cout << "zumbly: script ended with " << result << std::endl;
        return result;
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
