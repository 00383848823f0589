// zumbly: the game in a window, or headless under a script; and the save file tools.
#include <iostream>

#include "app/options.h"
#include "app/script_runner.h"
#include "content/scene.h"
#include "platform/headless/headless_backend.h"

namespace {

EngineOptions EngineOptionsFrom(const AppOptions& options) {
    EngineOptions engine;
    if (!options.dataDir.empty()) {
        engine.dataFolder = options.dataDir;
        engine.cacheFolder = Files::Join(options.dataDir, "cache");
    }
    engine.seed = options.seed;
    engine.screenWidth = options.screenWidth;
    engine.screenHeight = options.screenHeight;
    return engine;
}

int RunHeadless(const AppOptions& options, const ContentData& content) {
    HeadlessBackend backend(EngineOptionsFrom(options));
    Engine& engine = backend.engine();
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, content); });
    ScriptRunner runner(
        engine, [&](float dt) { backend.Step(1, dt); }, std::cout, &backend.browser());
    const int result = runner.RunFile(options.script, std::cerr);
    engine.Quit();
    return result;
}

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
    const auto content = LoadContentData(DefaultContentFolder(), error);
    if (!content) {
        std::cerr << "zumbly: " << error << "\n";
        return 1;
    }
    if (!options->headless) {
        std::cerr << "zumbly: this build has no window yet; run it headless with "
                     "zumbly --headless --script FILE (see --help)\n";
        return 1;
    }
    return RunHeadless(*options, *content);
}
