// zumbly: the game in a window, or headless under a script; and the save file tools.
#include <iostream>

#include "app/companions.h"
#include "app/notifications_tool.h"
#include "app/options.h"
#include "app/save_tool.h"
#include "app/script_runner.h"
#include "app/service_command.h"
#include "content/scene.h"
#include "platform/data_folder_lock.h"
#include "platform/headless/headless_backend.h"
#ifdef ZUMBLY_HAS_WINDOW
#include "platform/sdl/module_clips.h"
#include "platform/sdl/sdl_backend.h"
#endif

namespace {

// The exit code when another game is playing on the data folder.
constexpr int kFolderInUse = 3;

// The web client of the run, from its module, loaded only by a run that reaches the network;
// without it the game plays offline, after one line. Play reaches the configured services; a
// script run is repeatable, so it reaches no network unless it is given a world-time service.
Http* WebClient() {
    static const std::unique_ptr<Http> client = [] {
        std::string error;
        std::unique_ptr<Http> made = LoadWebClient(error);
        if (!made) std::cerr << "zumbly: playing offline: " << error << "\n";
        return made;
    }();
    return client.get();
}

// The commands every run has that the script language leaves to the backend.
void AddServiceCommand(ScriptRunner& runner, Engine& engine) {
    runner.AddCommand("service",
                      [&engine](const std::vector<std::string>& words, const std::string&) {
                          return ControlService(engine, words);
                      });
}

EngineOptions EngineOptionsFrom(const AppOptions& options) {
    EngineOptions engine;
    if (options.script.empty() || !options.worldTime.empty()) engine.http = WebClient();
    if (!options.dataDir.empty()) {
        engine.dataFolder = options.dataDir;
        engine.cacheFolder = Files::Join(options.dataDir, "cache");
    }
    engine.seed = options.seed;
    engine.screenWidth = options.screenWidth;
    engine.screenHeight = options.screenHeight;
    engine.assetsFolder = ZUMBLY_ASSETS_DIR;
    return engine;
}

int RunHeadless(const AppOptions& options, const ContentData& content) {
    EngineOptions engineOptions = EngineOptionsFrom(options);
    engineOptions.backgroundWrites = false;  // a script's dump must not depend on the disk
    HeadlessBackend backend(engineOptions);
    Engine& engine = backend.engine();
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, content); });
    ScriptRunner runner(
        engine, [&](float dt) { backend.Step(1, dt); }, std::cout);
    runner.AddDumpSections(backend.dumpSections());
    AddServiceCommand(runner, engine);
    const int result = runner.RunFile(options.script, std::cerr);
    engine.Quit();
    return result;
}

#ifdef ZUMBLY_HAS_WINDOW
// The window: a script steps its frames with drawing (and may take screenshots); without one
// the game plays in real time until the window closes. Once the game has quit the program ends
// here, with the script's exit code.
int RunWindow(const AppOptions& options, const ContentData& content) {
    std::string error;
    WindowOptions window{450, 800, ZUMBLY_ASSETS_DIR, [](Log& log, const std::string& assets) {
                             return std::make_unique<ModuleClips>(log, assets, ClipModuleFile());
                         }};
    auto backend = SdlBackend::Open(EngineOptionsFrom(options), window, error);
    if (!backend) {
        std::cerr << "zumbly: " << error << "\n";
        return 1;
    }
    Engine& engine = backend->engine();
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, content); });
    if (const std::string problem = backend->AssetProblem(); !problem.empty()) {
        std::cerr << "zumbly: " << problem << "\n";
        return 1;
    }
    if (options.script.empty()) {
        backend->Run();
        engine.Quit();
        backend->EndProgram(0);
    }
    ScriptRunner runner(
        engine, [&](float dt) { backend->Step(dt); }, std::cout);
    runner.AddCommand(
        "screenshot",
        [&](const std::vector<std::string>& words, const std::string& path) -> std::string {
            if (words.size() < 2) return "screenshot: expected a file name";
            const std::string written = backend->Screenshot(path);
            return written.empty() ? written : "screenshot: " + written;
        });
    AddServiceCommand(runner, engine);
    const int result = runner.RunFile(options.script, std::cerr);
    engine.Quit();
    backend->EndProgram(result);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "zumbly: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options->saveTool.empty()) return RunSaveTool(options->saveTool, std::cout, std::cerr);
    if (options->notificationsTool)
        return ListNotifications(
            options->dataDir.empty() ? Files::DefaultDataFolder() : options->dataDir, std::cout,
            std::cerr);
#ifdef ZUMBLY_HAS_WINDOW_PROGRAM
    // The window and its libraries are the window program's: this one stays small and fast.
    if (!options->headless) {
        StartWindowProgram(argv, error);
        std::cerr << "zumbly: " << error << "\n";
        return 1;
    }
#endif
    // Before the game reads anything of the folder: a second game on it would write over the
    // first one's progress.
    DataFolderLock folderLock;
    switch (folderLock.Take(
        options->dataDir.empty() ? Files::DefaultDataFolder() : options->dataDir, error)) {
        case DataFolderLock::Outcome::Taken:
            break;
        case DataFolderLock::Outcome::InUse:
            std::cerr << "zumbly: " << error << "\n";
            return kFolderInUse;
        case DataFolderLock::Outcome::NotAFolder:
            std::cerr << "zumbly: " << error << "\n";
            return 1;
        case DataFolderLock::Outcome::Unlockable:
            // A folder the game cannot write: it plays all the same, and says it cannot save.
            std::cerr << "zumbly: playing without the data folder's lock: " << error << "\n";
            break;
    }
    auto content = LoadContentData(DefaultContentFolder(), error);
    if (!content) {
        std::cerr << "zumbly: " << error << "\n";
        return 1;
    }
    if (!options->worldTime.empty()) content->config["worldTimeUrl"] = options->worldTime;
    if (options->headless) return RunHeadless(*options, *content);
#ifdef ZUMBLY_HAS_WINDOW
    return RunWindow(*options, *content);
#else
    std::cerr << "zumbly: this build has no window; run it headless with "
                 "zumbly --headless --script FILE (see --help)\n";
    return 1;
#endif
}
