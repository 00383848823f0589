// An engine with the headless screen, browser and sound but the real clip decoder, for the
// tests of clip playback. Frames are stepped by the test, at whatever pace it needs.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine.h"
#include "platform/headless/headless_devices.h"
#include "platform/sdl/ffmpeg_clips.h"
#include "tests/support/temp_folder.h"

// Where the build makes the game's clips and sounds.
inline std::string AssetPath(const std::string& name) {
    return std::string(ZUMBLY_ASSETS_DIR) + "/" + name;
}

class ClipEngine {
public:
    ClipEngine() : audio(&noScene), engine(folder.Options(), {screen, browser, audio, clips}) {
        clipsLog.SetEcho(false);
    }

    // One frame of dt seconds of game time, then a pause of real time, so the worker threads
    // get about the time a real frame would give them.
    void Frame(float dt, double pause) {
        engine.scene.Frame(dt);
        std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    }
    int Warnings() const {
        int warnings = 0;
        for (const Log::Entry& entry : engine.log.Entries())
            warnings += entry.level == Log::Level::Warning;
        return warnings;
    }

    TempFolder folder;
    HeadlessScreen screen{1080, 1920};
    RecordingBrowser browser;
    const Scene* noScene = nullptr;
    HeadlessAudio audio;
    Log clipsLog;  // the service's own line; the players warn through the engine's log
    FfmpegClips clips{clipsLog, ""};
    Engine engine;
};
