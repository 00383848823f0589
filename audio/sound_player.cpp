#include "audio/sound_player.h"

#include "platform/platform.h"

void SoundPlayer::Play(const std::string& name) {
    if (!SetVol()) return;
    Sound* sound = FindSound(sounds, name, platform().log);
    if (!sound) return;
    GameObject& object = scene().Instantiate(
        [sound](GameObject& made) { sound->source = &made.AddComponent<AudioSource>(); },
        objectName_);
    sound->sourceObject = object.id();
    Assign(*sound->source, *sound);
    if (!isPlaying) sound->source->volume = 0;
    sound->source->Play();
    scene().Destroy(object, sound->clip.length);
    g_ = object.id();
}

void SoundPlayer::Stop(const std::string& name) {
    Sound* sound = FindSound(sounds, name, platform().log);
    // The sound's source may sit on an object removed since (an earlier, shorter playback):
    // then it has nothing left to stop.
    if (!sound || !g() || !scene().FindById(sound->sourceObject)) return;
    sound->source->Stop();
}

GameObject* SoundPlayer::g() const {
    return scene().FindById(g_);
}

bool SoundPlayer::AnotherLives(const SoundPlayer* instance) const {
    // A player of another scene (a game started again in the same process) is not this game's.
    return instance && instance != this && !instance->gameObject().destroyed() &&
           &instance->scene() == &scene();
}
