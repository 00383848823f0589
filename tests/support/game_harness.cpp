#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

#include "app/selector.h"
#include "content/scene.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "tests/support/returning_player.h"

GameHarness::GameHarness(uint64_t seed, int width, int height, bool backgroundWrites)
    : seed_(seed), width_(width), height_(height), backgroundWrites_(backgroundWrites) {
    std::string error;
    auto content = LoadContentData(DefaultContentFolder(), error);
    EXPECT_TRUE(content) << error;
    if (content) content_ = std::move(*content);
    Boot();
}

void GameHarness::Boot() {
    EngineOptions options = folder_.Options();
    options.seed = seed_;
    options.screenWidth = width_;
    options.screenHeight = height_;
    options.assetsFolder = ZUMBLY_ASSETS_DIR;  // the sounds play as long as in the window
    // Saves land at once unless asked otherwise: what a test sees is repeatable.
    options.backgroundWrites = backgroundWrites_;
    options.http = http_;
    backend_ = std::make_unique<HeadlessBackend>(options);
    Prefs& prefs = backend_->engine().prefs;
    // A returning player unless the test asked for a new one; a new player's later restarts
    // start from what the earlier runs stored.
    for (const char* key : kReturningPlayerKeys)
        if (clearFirstRunKeys_)
            prefs.DeleteKey(key);
        else if (!newPlayer_ && !prefs.HasKey(key))
            prefs.SetInt(key, 1);
    clearFirstRunKeys_ = false;
    backend_->scene().Load([this](Scene& scene) { BuildGameScene(scene, content_); });
}

void GameHarness::Restart() {
    backend_.reset();
    Boot();
}

void GameHarness::RestartInLanguage(int language) {
    engine().prefs.SetInt("language", language);
    Step(1);  // the key reaches the disk by the end of its frame
    Restart();
    Step(1);
}

void GameHarness::StartAsNewPlayer() {
    newPlayer_ = clearFirstRunKeys_ = true;
    Restart();
}

void GameHarness::SetConfig(const std::string& key, double value) {
    content_.config[key] = value;
    Restart();
}

bool GameHarness::Press(const std::string& selector) {
    std::string error;
    Button* button = SelectControl(scene(), selector, error);
    EXPECT_NE(button, nullptr) << error;
    return button && engine().input.Press(*button);
}

SaveScript& GameHarness::state() {
    auto* state = scene().FindComponent<SaveScript>();
    EXPECT_NE(state, nullptr);
    return *state;
}

std::string GameHarness::TextOf(const std::string& name) {
    GameObject* object = scene().Find(name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    EXPECT_NE(text, nullptr) << "no text element named " << name;
    return text ? text->text : std::string();
}

void GameHarness::WaitUntilPressable(const GameObject& object) {
    for (int frame = 0; frame < 60 && !GroupsInteractable(object); ++frame)
        Step(1);
}
