#include "platform/engine.h"

static Log& EchoingLog(Log& log, bool echo) {
    log.SetEcho(echo);
    return log;
}

Engine::Engine(const EngineOptions& options, Screen& screen, Browser& browser)
    : files(options.dataFolder, options.cacheFolder),
      prefs(files, EchoingLog(log, options.echoLog)),
      random(options.seed),
      input(options.screenWidth, options.screenHeight),
      platform{log, prefs, files, random, screen, browser, input},
      scene(platform) {
    prefs.Load();
    input.SetScene(&scene);
}

void Engine::Quit() {
    if (quitting_) return;
    quitting_ = true;
    scene.Quit();
}
