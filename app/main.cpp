// zumbly: the game in a window, or headless under a script; and the save file tools.
#include <iostream>

#include "app/companions.h"
#include "app/data_folder_check.h"
#include "app/exit_codes.h"
#include "app/notifications_tool.h"
#include "app/options.h"
#include "app/player_config.h"
#include "app/program_folders.h"
#include "app/progress_tool.h"
#include "app/save_tool.h"
#include "app/script_runner.h"
#include "app/service_command.h"
#include "app/version.h"
#include "content/content_assets.h"
#include "content/scene.h"
#include "platform/core/data_folder_lock.h"
#include "platform/headless/headless_backend.h"
#ifdef ZUMBLY_HAS_WINDOW
#include "platform/sdl/module_clips.h"
#include "platform/sdl/sdl_backend.h"
#endif

namespace {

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

EngineOptions EngineOptionsFrom(const AppOptions& options, const ProgramFolders& folders,
                                bool dataWritable) {
    EngineOptions engine;
    engine.dataWritable = dataWritable;
    if (options.script.empty() || !options.worldTime.empty()) engine.http = WebClient();
    if (!options.dataDir.empty()) {
        engine.dataFolder = options.dataDir;
        engine.cacheFolder = Files::Join(options.dataDir, "cache");
    }
    engine.seed = options.seed;
    engine.screenWidth = options.screenWidth;
    engine.screenHeight = options.screenHeight;
    engine.assetsFolder = folders.assets;
    return engine;
}

int RunHeadless(const AppOptions& options, const ProgramFolders& folders,
                const ContentData& content, bool dataWritable) {
    EngineOptions engineOptions = EngineOptionsFrom(options, folders, dataWritable);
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
int RunWindow(const AppOptions& options, const ProgramFolders& folders, const ContentData& content,
              bool dataWritable) {
    if (const std::string missing = MissingAsset(content, folders.content, folders.assets);
        !missing.empty()) {
        std::cerr << "zumbly: " << missing << "\n";
        return kExitMissingFiles;
    }
    std::string error;
    WindowOptions window{450, 800, folders.assets, [](Log& log, const std::string& assets) {
                             return std::make_unique<ModuleClips>(log, assets, ClipModuleFile());
                         }};
    auto backend =
        SdlBackend::Open(EngineOptionsFrom(options, folders, dataWritable), window, error);
    if (!backend) {
        std::cerr << "zumbly: " << error << "\n";
        return kExitNoWindow;
    }
    Engine& engine = backend->engine();
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, content); });
    if (const std::string problem = backend->AssetProblem(); !problem.empty()) {
        std::cerr << "zumbly: " << problem << "\n";
        return kExitMissingFiles;
    }
    if (options.script.empty()) {
        if (!options.frameTimes.empty()) backend->RecordFrameTimes(options.frameTimes);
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
    runner.AddDumpSections({{"drawn", [&backend] { return backend->Drawn(); }}});
    AddServiceCommand(runner, engine);
    const int result = runner.RunFile(options.script, std::cerr);
    engine.Quit();
    backend->EndProgram(result);
}
#endif

// The content of the run: the game's files, the player's configuration over them, and the
// command line's over both. A script run takes no configuration it is not given, so that it
// plays the same for everyone.
std::optional<ContentData> LoadContent(const AppOptions& options, const ProgramFolders& folders,
                                       std::string& error) {
    auto content = LoadContentData(folders.content, error);
    if (!content) return std::nullopt;
    const bool named = !options.config.empty();
    if ((named || options.script.empty()) &&
        !ApplyPlayerConfig(named ? options.config : DefaultPlayerConfigFile(), named,
                           content->config, error))
        return std::nullopt;
    if (!options.worldTime.empty()) content->config["worldTimeUrl"] = options.worldTime;
    return content;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "zumbly: " << error << "\n";
        return kExitUsage;
    }
    if (options->help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (options->version) {
        std::cout << VersionText();
        return kExitOk;
    }
    if (IsProgressCommand(options->saveTool))
        return RunProgressTool(options->saveTool, std::cin, std::cout, std::cerr);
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
        return kExitMissingFiles;
    }
#endif
    const ProgramFolders folders = FindProgramFolders(ZUMBLY_ASSETS_DIR);
    if (const std::string missing = MissingProgramFolder(folders); !missing.empty()) {
        std::cerr << "zumbly: " << missing << "\n";
        return kExitMissingFiles;
    }
    const auto content = LoadContent(*options, folders, error);
    if (!content) {
        std::cerr << "zumbly: " << error << "\n";
        return kExitConfiguration;
    }
    const std::string dataFolder =
        options->dataDir.empty() ? Files::DefaultDataFolder() : options->dataDir;
    const DataFolderCheck data = CheckDataFolder(dataFolder);
    if (data.outcome == DataFolderCheck::Outcome::kUnreadable) {
        std::cerr << "zumbly: " << data.why << "\n";
        return kExitDataFolder;
    }
    if (data.outcome == DataFolderCheck::Outcome::kUnwritable)
        std::cerr << "zumbly: " << data.why << "; playing on without saving progress\n";
    // Before the game reads anything of the folder: a second game on it would write over the
    // first one's progress. A folder that cannot be written cannot be locked either, and its
    // game saves nothing.
    DataFolderLock folderLock;
    if (folderLock.Take(dataFolder, error) == DataFolderLock::Outcome::InUse) {
        std::cerr << "zumbly: " << error << "\n";
        return kExitFolderInUse;
    }
    const bool writable = data.outcome == DataFolderCheck::Outcome::kUsable;
    if (options->headless) return RunHeadless(*options, folders, *content, writable);
#ifdef ZUMBLY_HAS_WINDOW
    return RunWindow(*options, folders, *content, writable);
#else
    std::cerr << "zumbly: this build has no window; run it headless with "
                 "zumbly --headless --script FILE (see --help)\n";
    return kExitNoWindow;
#endif
}
