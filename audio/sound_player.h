// What the effects player and the music player share: a list of named sounds, any of which
// can be played once on an object of its own, and stopped again, while the player's setting
// lets sound play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "platform/core/scene.h"

class SoundPlayer : public Component {
public:
    std::vector<Field> PublicFields() override { return {{"isPlaying", &isPlaying}}; }

    // Reads the player's setting into isPlaying; whether it lets sound play.
    virtual bool SetVol() = 0;
    // Plays the named sound once, on a new object removed after one clip length (a looping
    // sound is cut off with it); quick requests overlap, each on its own object.
    void Play(const std::string& name);
    // Stops the named sound's latest playback while the latest playback's object still exists.
    void Stop(const std::string& name);
    // The object of the latest playback, or null once it is removed.
    GameObject* g() const;

    std::vector<Sound> sounds;  // set with the scene
    bool isPlaying = true;      // a mirror of the player's setting

protected:
    // objectName: the name of the object each playback gets.
    explicit SoundPlayer(std::string objectName) : objectName_(std::move(objectName)) {}

    // At creation. While another player of this kind lives (this one is a copy made by a scene
    // load), removes this player's object and returns false. Otherwise this player becomes
    // instance, survives scene loads, gets an idle source for every sound and returns true.
    template <typename Player>
    bool BecomeTheOnlyOne(Player*& instance) {
        if (AnotherLives(instance)) {
            scene().Destroy(gameObject());
            return false;
        }
        instance = static_cast<Player*>(this);
        scene().KeepAcrossLoads(gameObject());
        AddSources(gameObject(), sounds);
        return true;
    }

private:
    bool AnotherLives(const SoundPlayer* instance) const;

    std::string objectName_;
    uint64_t g_ = 0;
};
