// The facilities the game is handed once at start. A backend (headless or SDL) owns them;
// game code reaches them through Component::platform().
#pragma once

class Ads;
class AudioDevice;
class Browser;
class ClipService;
class Clipboard;
class Clock;
struct Comfort;
class Files;
class GameServices;
class Http;
class Input;
class Log;
class Notifications;
class Prefs;
class Random;
class Screen;
class Services;
class ShareSheet;

struct Platform {
    Log& log;
    Prefs& prefs;
    Files& files;
    Random& random;
    Screen& screen;
    Browser& browser;
    Input& input;
    AudioDevice& audio;
    ClipService& clips;
    Services& services;
    Clock& clock;
    Http& http;
    Ads& ads;
    GameServices& gameServices;
    Notifications& notifications;
    ShareSheet& share;
    Clipboard& clipboard;
    Comfort& comfort;
};
