// The headless backend: no window, a fixed time step chosen by the caller, input injected by
// tests and scripts. Every run is repeatable given its seed.
#pragma once

#include <vector>

#include "platform/base/dump_section.h"
#include "platform/core/engine.h"
#include "platform/headless/ad_controls.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_devices.h"
#include "platform/headless/service_dumps.h"

class HeadlessBackend {
public:
    explicit HeadlessBackend(const EngineOptions& options)
        : screen_(options.screenWidth, options.screenHeight),
          audio_(&scenePointer_, options.assetsFolder),
          engine_(options, {screen_, browser_, audio_, clips_, clock_}) {
        scenePointer_ = &engine_.scene;
        // Each recorder's section of the scene dump, one line each.
        AddDumpSection({"opened", [this] { return nlohmann::json(browser_.opened); }});
        AddDumpSection(AdsDumpSection(engine_.houseAds));
        AddDumpSection({"leaderboard", [this] { return LeaderboardJson(engine_.gameServices); }});
        AddDumpSection(
            {"notifications", [this] { return NotificationsJson(engine_.notifications); }});
        AddDumpSection({"shares", [this] { return SharesJson(engine_.shareSheet); }});
    }

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene; }
    RecordingBrowser& browser() { return browser_; }
    HeadlessAudio& audio() { return audio_; }
    NoClips& clips() { return clips_; }
    // The wall time the game sees; it runs on with the frames stepped.
    HeadlessClock& clock() { return clock_; }

    // Adds a section to every scene dump of a script run on this backend.
    void AddDumpSection(DumpSection section) { dumpSections_.push_back(std::move(section)); }
    const std::vector<DumpSection>& dumpSections() const { return dumpSections_; }

    // Steps the scene through this many frames of dt seconds each; the wall time passes too.
    // Each frame first waits for the replies of the web requests under way, so they are
    // answered in the same frame on every run.
    void Step(int frames, float dt = 1.f / 60) {
        for (int i = 0; i < frames && !engine_.quitting(); ++i) {
            engine_.platform.http.WaitForReplies();
            clock_.Advance(dt);
            engine_.scene.Frame(dt);
        }
    }

private:
    HeadlessScreen screen_;
    RecordingBrowser browser_;
    const Scene* scenePointer_ = nullptr;  // the audio's clock, known once the engine exists
    HeadlessAudio audio_;
    NoClips clips_;
    HeadlessClock clock_;
    Engine engine_;
    std::vector<DumpSection> dumpSections_;
};
