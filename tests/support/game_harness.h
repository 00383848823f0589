// The real scene on the headless backend, in a fresh data folder: step frames, press controls
// by name, and start the game again on the same folder to see what was stored.
#pragma once

#include <memory>
#include <string>

#include "content/content_data.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"
#include "tests/support/temp_folder.h"

class GameHarness {
public:
    // Starts the game; it has not run a frame yet.
    // backgroundWrites: saves go to disk on the writer thread, as in the window, instead of
    // at once.
    explicit GameHarness(uint64_t seed = 1, int width = 1080, int height = 1920,
                         bool backgroundWrites = false);

    // Starts the game again on the same data folder, as a new process would.
    void Restart();
    // Starts the game again as a player's very first start: the privacy consent not given and
    // the tutorial not done. Every other start is a player who has given the one and finished
    // the other, whose screens would cover the game and take its touches.
    void StartAsNewPlayer();
    // Stores the language number and starts the game again in it; its first frame has run.
    void RestartInLanguage(int language);
    // Starts the game again with one configuration value changed, as a config.json with
    // another value would.
    void SetConfig(const std::string& key, double value);
    // The web client of the next start (none: the engine's scripted one).
    void SetWebClient(Http* http) { http_ = http; }
    // The content the next start is built from.
    ContentData& content() { return content_; }
    void Step(int frames = 1, float dt = 1.f / 60) { backend_->Step(frames, dt); }
    // Presses the control a selector names (as scripts name them: Name, Name#K, a path or
    // @Component.Operation) directly, past anything over it; false if there is none or it
    // ignored the press.
    bool Press(const std::string& selector);
    // Lets the frames pass in which a popup that has just appeared ignores presses.
    void WaitForPopup() { Step(31); }
    // Steps frames, a second at most, until the controls on the object and under it take
    // presses: none does while the popup they stand on has only just appeared.
    void WaitUntilPressable(const GameObject& object);

    Engine& engine() { return backend_->engine(); }
    // The addresses the game asked the browser to open.
    RecordingBrowser& browser() { return backend_->browser(); }
    Scene& scene() { return backend_->scene(); }
    // What the game asked the (silent) audio device to play.
    HeadlessAudio& audio() { return backend_->audio(); }
    // The wall time the game sees.
    HeadlessClock& clock() { return backend_->clock(); }
    SaveScript& state();
    // The text of the text element registered under the name.
    std::string TextOf(const std::string& name);
    const std::string& dataFolder() const { return folder_.path(); }

private:
    void Boot();

    TempFolder folder_;
    ContentData content_;
    uint64_t seed_;
    int width_, height_;
    bool backgroundWrites_;
    Http* http_ = nullptr;
    bool newPlayer_ = false;
    bool clearFirstRunKeys_ = false;
    std::unique_ptr<HeadlessBackend> backend_;
};
