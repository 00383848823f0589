#include "platform/engine.h"

static Log& EchoingLog(Log& log, bool echo) {
    log.SetEcho(echo);
    return log;
}

Engine::Engine(const EngineOptions& options, const Devices& devices)
    : files(options.dataFolder, options.cacheFolder, SystemFileOps(), options.backgroundWrites),
      prefs(files, EchoingLog(log, options.echoLog)),
      random(options.seed),
      input(options.screenWidth, options.screenHeight),
      platform{log,
               prefs,
               files,
               random,
               devices.screen,
               devices.browser,
               input,
               devices.audio,
               devices.clips,
               services,
               options.http ? *options.http : scriptedHttp},
      scene(platform) {
    scriptedHttp.responder = ScriptedHttp::Offline("this run has no network");
    services.Add(platform.http);
    prefs.Load();
    input.SetScene(&scene);
}

void Engine::Quit() {
    if (quitting_) return;
    quitting_ = true;
    scene.Quit();
}
