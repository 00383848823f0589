/*
 * Wires the devices, files, preferences, input and scene into one platform, then loads the
 * preferences and gives input its scene.
 */
#include "platform/engine.h"

// Returns the log so that echoing is set before the preferences receive it.
static Log& EchoingLog(Log& log, bool echo) {
    log.SetEcho(echo);
    return log;
}

Engine::Engine(const EngineOptions& options, const Devices& devices)
    : files(options.dataFolder, options.cacheFolder,
            options.fileOps ? *options.fileOps : SystemFileOps(), options.backgroundWrites),
      prefs(files, EchoingLog(log, options.echoLog)),
      random(options.seed),
      input(options.screenWidth, options.screenHeight),
      platform{log,   prefs,         files,         random,  devices.screen, devices.browser,
               input, devices.audio, devices.clips, services},
      scene(platform) {
    prefs.Load();
    input.SetScene(&scene);
}

void Engine::Quit() {
    if (quitting_) return;
    // Set first, so a Quit called during the scene's own returns at once.
    quitting_ = true;
    scene.Quit();
}
