// The music player: endless background music, one randomly drawn track after another, while
// the "Music" setting is on. It checks the setting every frame, so switching music off stops
// it on the next frame and switching it on starts a freshly drawn track on the next frame.
// Like the effects player, one lives for the whole run and keeps playing across scene loads.
#pragma once

#include "audio/sound_player.h"

class Soundtrack : public SoundPlayer {
public:
    Soundtrack();
    ~Soundtrack() override;
    std::string_view Kind() const override { return "Soundtrack"; }

    void Awake() override;
    // Starts a new track whenever music is allowed and none is playing.
    void Update(float dt) override;

    // Applies "Music" (1 when absent): when it is not 1, stops the music and clears its clip.
    // Returns whether music is allowed.
    bool SetVol() override;

    // The one live music player, or null before the first is made.
    static Soundtrack* instance;
    AudioSource* a = nullptr;  // the source the music plays on, on the player's own object

private:
    // Starts a track drawn at random; the same one may come twice in a row.
    void GetRandomClip();
};
