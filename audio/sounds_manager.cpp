/*
 * Runs the single effects player and reads its stored setting.
 */
#include "audio/sounds_manager.h"

#include "platform/platform.h"
#include "platform/prefs.h"

SoundsManager* SoundsManager::instance = nullptr;

SoundsManager::SoundsManager() : SoundPlayer("Sound") {}

SoundsManager::~SoundsManager() {
    // A surplus copy being destroyed must not clear the pointer to the player that lives on.
    if (instance == this) instance = nullptr;
}

void SoundsManager::Awake() {
    if (BecomeTheOnlyOne(instance)) SetVol();
}

bool SoundsManager::SetVol() {
    isPlaying = platform().prefs.GetInt("Sound", 1) == 1;
    return isPlaying;
}
