// The facilities every backend shares, wired together: log, folders, preferences, random
// source, input and the scene. A backend adds its screen and browser and drives the frames.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/core/comfort.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/local/house_ads.h"
#include "platform/local/local_game_services.h"
#include "platform/local/local_notifications.h"
#include "platform/local/local_share.h"
#include "platform/local/scripted_http.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/service.h"
#include "platform/video.h"

struct EngineOptions {
    std::string dataFolder = Files::DefaultDataFolder();
    std::string cacheFolder = Files::DefaultCacheFolder();
    // Where the generated clips, sounds and music lie; the headless audio reads the sounds'
    // lengths there (unknown, each counts as a second).
    std::string assetsFolder;
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool echoLog = true;
    // Saves go to disk on a writer thread; off, they are written at once (repeatable runs).
    bool backgroundWrites = true;
    // False when the start found that the data folder cannot be written: nothing is written
    // in it, and the game plays on with what it keeps in memory (see Files::HoldData).
    bool dataWritable = true;
    // The raw file operations under every write; the system's when null (tests count them).
    FileOps* fileOps = nullptr;
    // The web client; none: the engine's scriptedHttp answers, which reaches no network.
    Http* http = nullptr;
    // The system's share sheet; none: the engine's own (shareSheet).
    ShareSheet* share = nullptr;
};

class Engine {
public:
    // Reads the preference store before anything else, so the scene starts from it.
    // The devices are the backend's.
    struct Devices {
        Screen& screen;
        Browser& browser;
        AudioDevice& audio;
        ClipService& clips;
        Clock& clock;
        // The system's clipboard; none: the engine's memoryClipboard.
        Clipboard* clipboard = nullptr;
    };
    Engine(const EngineOptions& options, const Devices& devices);
    ~Engine();
    Engine(const Engine&) = delete;

    Log log;
    Services services;
    // Answers web requests when the options name no client: every request fails as offline
    // unless a test gives it a responder.
    ScriptedHttp scriptedHttp;
    Files files;
    Prefs prefs;
    Random random;
    Input input;
    // The phone's services, as our own: kept in the data folder, shown over the game.
    LocalGameServices gameServices;
    LocalNotifications notifications;
    LocalShareSheet shareSheet;
    MemoryClipboard memoryClipboard;
    Comfort comfort;
    Platform platform;
    Scene scene;
    // The advertising service: our own house ads, on every backend.
    HouseAds houseAds{scene};

    // Tells the components the application quits and writes the preference store; the loop
    // then ends.
    void Quit();
    bool quitting() const { return quitting_; }

private:
    bool quitting_ = false;
};
