// zumbly in the browser: the game on the page's canvas, one frame per animation frame; or,
// with --script, a script run with drawing (the browser tests' scenarios), its exit code left
// for the page. The page (platform/web/page/boot.js) mounts the data folder from the browser's
// storage, puts the sounds in place and passes the screen's size before this starts.
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/options.h"
#include "app/scene_dump.h"
#include "app/script_runner.h"
#include "app/service_command.h"
#include "content/content_data.h"
#include "content/scene.h"
#include "platform/headless/ad_controls.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_devices.h"
#include "platform/headless/service_dumps.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_link.h"
#include "platform/web/persisted_file_ops.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_http.h"
#include "platform/web/web_share_sheet.h"
#include "state/language.h"

namespace {

struct Game {
    std::unique_ptr<WebBackend> backend;
    int language = -1;
};
Game game;
PersistedFileOps persistedFiles;
WebHttp webHttp;
// A script's wall time, as on the headless backend: it starts at the same moment and runs on
// with the frames the script steps, so its dumps agree with a headless run's.
HeadlessClock scriptClock;
// And, as there, a browser that records what it is asked to open, and sound that is timed but
// not heard (the browser would not play it during a script, which runs in one go).
RecordingBrowser scriptBrowser;
const Scene* scriptScene = nullptr;
HeadlessAudio scriptAudio(&scriptScene, ZUMBLY_ASSETS_DIR);

// The page's title and language attribute follow the game's language.
void FollowLanguage() {
    const int language = Language(game.backend->engine().prefs);
    if (language == game.language) return;
    game.language = language;
    if (language == 1)
        zc_set_language("pl", "Zumbly Clicker: gra w klikanie filmików");
    else
        zc_set_language("en", "Zumbly Clicker: the video tapping game");
}

int RunScript(const AppOptions& options) {
    Engine& engine = game.backend->engine();
    ScriptRunner runner(
        engine,
        [](float dt) {
            scriptClock.Advance(dt);
            game.backend->Step(dt);
        },
        std::cout);
    runner.AddDumpSections(
        {{"opened", [] { return nlohmann::json(scriptBrowser.opened); }},
         AdsDumpSection(engine.houseAds),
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
    return runner.RunFile(options.script, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    // The page's own word: after a script, play on from where it ended (the tests' screenshots).
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool playAfterScript = std::erase(args, "--then-play") > 0;
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "zumbly: " << error << "\n";
        return 2;
    }
    // Static: the scene is built again from it (a new language, an imported progress) long
    // after main has returned and the browser runs the frames.
    static auto content = LoadContentData(DefaultContentFolder(), error);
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
    // The browser's share sheet in play; a script's shares stay the game's own, for its dumps.
    static WebShareSheet webShare;
    if (options->script.empty()) engine.share = &webShare;
    WebDeviceChoice scriptDevices{&scriptClock, &scriptBrowser, &scriptAudio, true};
    game.backend = std::make_unique<WebBackend>(
        engine, ZUMBLY_ASSETS_DIR, options->script.empty() ? WebDeviceChoice{} : scriptDevices);
    scriptScene = &game.backend->engine().scene;
    LinkPage(*game.backend, [] { return DumpText(DumpScene(game.backend->engine())); });
    game.backend->engine().scene.Load([](Scene& scene) { BuildGameScene(scene, *content); });
    if (!options->script.empty()) {
        const int result = RunScript(*options);
        std::cout << "zumbly: script ended with " << result << std::endl;
        if (!playAfterScript || game.backend->engine().quitting()) {
            game.backend->engine().Quit();
            return result;
        }
    }
    FollowLanguage();
    webShare.Connect(game.backend->engine().shareSheet, game.backend->engine().log);
    RunFramesInPage(FollowLanguage);
    return 0;
}
