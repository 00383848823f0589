// The effects player: plays short named effects ("level_up", "buy") on request, each on a
// fresh object of its own, while the "Sound" setting is on. One lives for the whole run: the
// first one made survives scene loads, and every later copy removes itself at once.
#pragma once

#include "audio/sound_player.h"
#include "state/state_links.h"

class SoundsManager : public SoundPlayer, public EffectSounds {
public:
    SoundsManager();
    ~SoundsManager() override;
    std::string_view Kind() const override { return "SoundsManager"; }

    void Awake() override;

    // Reads "Sound" (1 when absent): effects play only while it is exactly 1.
    bool SetVol() override;
    void Play(const std::string& name) override { SoundPlayer::Play(name); }

    // The one live effects player, or null before the first is made.
    static SoundsManager* instance;
};
