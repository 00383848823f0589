// Arbitrary bytes as a test script run against the real game on the headless backend. A
// script may ask for any number of frames; each input is held to a budget of frames, so a
// run stays short and the fuzzer explores the commands rather than the passing of time.
// "dump FILE" would write wherever the input says, so the fuzzer's dumps go to memory; and
// a repeat runs twice at most, since lines that step no frame would escape the budget.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/parse_number.h"
#include "app/script_runner.h"
#include "content/content_data.h"
#include "content/scene.h"
#include "fuzz/unflushed_file_ops.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kFrameBudget = 1200;  // twenty seconds of play: time for an autosave

// The script with the file of every "dump FILE" line dropped and every repeat's count cut to
// two at most, split into words just as the runner splits them.
std::string Tamed(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    std::string script;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, count, more;
        int times = 0;
        if (words >> first && first == "dump") line = first;
        if (first == "repeat" && words >> count && !(words >> more) && ParseNumber(count, times) &&
            times > 2)
            line = "repeat 2";
        script += line;
        script += '\n';
    }
    return script;
}

const ContentData& Content() {
    static const ContentData content = [] {
        std::string error;
        auto loaded = LoadContentData(DefaultContentFolder(), error);
        if (!loaded) std::abort();  // the game's own content must load
        return std::move(*loaded);
    }();
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ContentData& content = Content();
    static const TempFolder scratch(TempFolder::Place::Memory);
    scratch.Empty();  // no input sees what an earlier one left behind
    EngineOptions options = scratch.Options();
    options.backgroundWrites = false;
    static UnflushedFileOps ops;
    options.fileOps = &ops;
    HeadlessBackend backend(options);
    Engine& engine = backend.engine();
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, content); });
    int frames = 0;
    std::ostringstream out, err;
    ScriptRunner runner(
        engine,
        [&](float dt) {
            if (++frames > kFrameBudget) engine.Quit();
            backend.Step(1, dt);
        },
        out);
    runner.AddDumpSections(backend.dumpSections());
    std::istringstream script(Tamed(std::string_view(reinterpret_cast<const char*>(data), size)));
    const int result = runner.Run(script, "fuzz.txt", err);
    if (result != 0 && err.str().empty()) std::abort();  // a failed run names its line
    return 0;
}
