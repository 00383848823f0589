/*
 * Wires the shared facilities into one Platform, which the scene is built on, and falls back on
 * the engine's own web client, share sheet and clipboard where the backend gives none. The
 * constructor then loads the preferences, registers the services and gives the scene to those that
 * show something over it. Quit takes effect once: it tells the scene, saves the preferences, then
 * pumps the services.
 */
#include "platform/core/engine.h"

#include "platform/base/background_writer.h"

// Hands the log back so that the echo can be set inside the initializer list, before prefs
// receives the log.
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
      gameServices(files, devices.clock, log),
      notifications(files, devices.clock, log),
      shareSheet(log),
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
               devices.clock,
               options.http ? *options.http : scriptedHttp,
               houseAds,
               gameServices,
               notifications,
               options.share ? *options.share : shareSheet,
               devices.clipboard ? *devices.clipboard : memoryClipboard,
               comfort},
      scene(platform) {
    // Comes before the preferences are loaded and the services added, so the hold is already in
    // place when they start using files.
    if (!options.dataWritable) files.HoldData();
    scriptedHttp.responder = ScriptedHttp::Offline("this run has no network");
    services.Add(platform.http);
    prefs.Load();
    input.SetScene(&scene);
    services.Add(files.writer());
    services.Add(houseAds);
    for (Service* service :
         std::initializer_list<Service*>{&gameServices, &notifications, &shareSheet})
        services.Add(*service);
    gameServices.SetScene(&scene);
    notifications.SetScene(&scene);
    shareSheet.SetScene(&scene);
}

Engine::~Engine() {
    services.Remove(houseAds);
    services.Remove(files.writer());
    for (Service* service :
         std::initializer_list<Service*>{&gameServices, &notifications, &shareSheet})
        services.Remove(*service);
}

// The store is written whatever the frame loop did last: a value set between frames, or by a
// component told of the quit, is kept.
void Engine::Quit() {
    if (quitting_) return;
    // Set before the scene is told, so a component that answers by calling Quit returns at once
    // instead of starting a second round.
    quitting_ = true;
    scene.Quit();
    if (const FileResult saved = prefs.Save(); !saved && !saved.held())
        log.Warning("the preferences could not be written to " + prefs.Path());
    services.PumpAll();  // the answers of the last writes, while the game can still hear them
}
