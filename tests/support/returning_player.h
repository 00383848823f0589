// A returning player: the privacy consent given and the guide finished, as on every start but
// the very first, whose screens would cover the game and take its presses.
#pragma once

#include <string>

class Prefs;

// The preferences' keys of a first run that a returning player has set to 1.
inline constexpr const char* kReturningPlayerKeys[] = {"PrivacyPolicy", "didTutorial"};

void MakeReturningPlayer(Prefs& prefs);
// The same for a run of the executable: the data folder, made if missing, gets the
// "prefs.json" of a returning player.
void WriteReturningPlayer(const std::string& dataFolder);
