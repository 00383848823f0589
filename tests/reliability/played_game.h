// A played-looking game as the game itself stores it: a save file of many videos of every
// kind and the preferences that go with them.
#pragma once

#include <string>
#include <vector>

#include "state/video.h"

// Videos of every kind: counts from none to huge, descriptions absent, empty, long and Polish.
std::vector<Video> PlayedVideos(int count);

// The money and the biography the played game starts with.
constexpr float kPlayedMoney = 12345.5f;
constexpr const char* kPlayedBio = "Filmy o kotach, codziennie.";

// Writes the save file of PlayedVideos(count) and the preferences into the data folder;
// false (with a line on standard error) when it cannot.
bool WritePlayedGame(const std::string& folder, int count);
