// The facilities the game is handed once at start. A backend (headless or SDL) owns them;
// game code reaches them through Component::platform().
#pragma once

class Ads;
class AudioDevice;
class Browser;
class ClipService;
class Clock;
class Files;
class Http;
class Input;
class Log;
class Prefs;
class Random;
class Screen;
class Services;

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
};
