// An engine with the headless screen, browser and sound but the real clip decoder, for the
// tests of clip playback. Frames are stepped by the test, at whatever pace it needs.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_devices.h"
#include "platform/sdl/ffmpeg_clips.h"
#include "tests/support/temp_folder.h"

// Where the build makes the game's clips and sounds.
inline std::string AssetPath(const std::string& name) {
    return std::string(ZUMBLY_ASSETS_DIR) + "/" + name;
}

// Whether every row of the picture's three planes can be read, at width x height: its own
// planes packed, or the decoder's lent with pitches as wide as the rows at least.
inline bool HoldsWholePicture(const Picture& picture, int width, int height) {
    const Picture::Planes planes = picture.View();
    if (picture.width != width || picture.height != height || !planes.data[0]) return false;
    if (!picture.lent)
        return picture.planes.size() ==
               size_t(width) * height + 2 * size_t((width + 1) / 2) * ((height + 1) / 2);
    const int widths[3] = {width, (width + 1) / 2, (width + 1) / 2};
    for (int plane = 0; plane < 3; ++plane)
        if (!planes.data[plane] || planes.pitches[plane] < widths[plane]) return false;
    return true;
}

class ClipEngine {
public:
    ClipEngine()
        : audio(&noScene), engine(folder.Options(), {screen, browser, audio, clips, clock}) {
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
    HeadlessClock clock;
    Engine engine;
};
