// Clips for the window program, from the clip module: the module (FFmpeg and its libraries,
// about 30 ms to load) is loaded on a thread of its own from the moment the window opens, beside
// the rest of the start. A clip opened before the module is in shows no picture until it is, as
// any clip shows none while its first picture decodes; a module that cannot be loaded makes
// every clip's error say why, and the game plays on without pictures.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/clip_module.h"
#include "platform/video.h"

class ModuleClips final : public ClipService {
public:
    // Starts loading the module file; the module's lines (its decoder's version) go to log.
    ModuleClips(Log& log, std::string assetsFolder, const std::string& module);
    ModuleClips(const ModuleClips&) = delete;
    ModuleClips& operator=(const ModuleClips&) = delete;
    // Waits for a load still under way.
    ~ModuleClips() override;

    std::unique_ptr<ClipDecoder> Open(const std::string& address, int width, int height) override;

    // The module's clip service once the module is in (made at the first ask), else null: still
    // loading, or failed, and then problem() says why.
    ClipService* Loaded();
    // Why the module gives no clips; empty while it loads or once it does.
    const std::string& problem() const { return problem_; }

private:
    Log& log_;
    std::string assetsFolder_;
    // Written by the loading thread before it sets loaded_, read only after.
    ClipServiceMaker maker_ = nullptr;
    std::string loadError_;
    std::atomic<bool> loaded_{false};
    std::thread loader_;
    std::unique_ptr<ClipService> service_;
    std::string problem_;
};
