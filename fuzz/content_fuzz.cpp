// Arbitrary bytes as one of the content files: the first byte chooses the configuration file
// or a text file (beside a real one, so keys given twice are met too), the rest is the file.
// Whatever loads must build the scene and play a few frames.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "content/content_data.h"
#include "content/scene.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_folder.h"

namespace {

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr std::string_view kTexts = R"({"status.level": ["Level", "Poziom"]})";
constexpr std::string_view kConfig = R"({"autosaveSeconds": 10})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const TempFolder scratch(TempFolder::Place::Memory);
    scratch.Empty();  // no input sees what an earlier one left behind
    const std::string& folder = scratch.path();
    const std::string texts = Files::Join(Files::Join(folder, "data"), "texts");
    std::error_code ignored;
    std::filesystem::create_directories(texts, ignored);
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool config = (data[0] & 1) != 0;
    WriteFile(Files::Join(texts, "a.json"), kTexts);
    WriteFile(Files::Join(texts, "b.json"), config ? std::string_view("{}") : file);
    WriteFile(Files::Join(folder, "config.json"), config ? file : kConfig);

    std::string error;
    const auto content = LoadContentData(folder, error);
    if (!content == error.empty()) std::abort();  // a fault always comes with its reason
    if (!content) return 0;
    EngineOptions options;
    options.dataFolder = Files::Join(folder, "game");
    options.cacheFolder = Files::Join(folder, "cache");
    options.echoLog = false;
    options.backgroundWrites = false;
    HeadlessBackend backend(options);
    backend.scene().Load([&](Scene& scene) { BuildGameScene(scene, *content); });
    backend.Step(3, 1);
    return 0;
}
