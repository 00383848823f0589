/*
 * Boots the full game scene on the headless backend over a folder that outlives the object, so a
 * second instance on that folder sees what the first one stored. The content is loaded once per
 * process and shared by the instances. The constructor sets the options, builds the backend, loads
 * the scene and runs one frame before it returns.
 */
#include "tests/support/game_on_disk.h"

#include <gtest/gtest.h>

#include "content/content_data.h"
#include "content/scene.h"

namespace {

const ContentData& Content() {
    static const ContentData content = [] {
        std::string error;
        auto loaded = LoadContentData(DefaultContentFolder(), error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? std::move(*loaded) : ContentData();
    }();
    return content;
}

}  // namespace

GameOnDisk::GameOnDisk(const std::string& dataFolder, FileOps* ops, bool dataWritable) {
    EngineOptions options;
    options.dataWritable = dataWritable;
    options.dataFolder = dataFolder;
    options.cacheFolder = dataFolder + "/cache";
    options.echoLog = false;
    options.backgroundWrites = false;
    options.fileOps = ops;
    backend_ = std::make_unique<HeadlessBackend>(options);
    backend_->scene().Load([](Scene& scene) { BuildGameScene(scene, Content()); });
    Step();
}

GameOnDisk::~GameOnDisk() {
    // The pointer is null after Crash, which drops the backend without this call.
    if (backend_) backend_->engine().Quit();
}

SaveScript& GameOnDisk::state() {
    auto* state = backend_->scene().FindComponent<SaveScript>();
    EXPECT_NE(state, nullptr);
    return *state;
}

bool GameOnDisk::Warned(const std::string& text) const {
    for (const auto& entry : backend_->engine().log.Entries())
        if (entry.level == Log::Level::Warning && entry.text.find(text) != std::string::npos)
            return true;
    return false;
}
