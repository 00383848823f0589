/*
 * Finds sounds by name and ties them to audio sources, which then point back into the list.
 */
#include "audio/sound.h"

#include "platform/log.h"

Sound* FindSound(std::vector<Sound>& sounds, const std::string& name, Log& log) {
    for (Sound& sound : sounds)
        if (sound.name == name) return &sound;
    log.Warning("Sound: " + name + " not found");
    return nullptr;
}

void Assign(AudioSource& source, Sound& sound) {
    // The source is given the address of the Sound's own clip, so the list must not reallocate
    // while sources use it.
    source.clip = &sound.clip;
    source.volume = sound.volume;
    source.pitch = sound.pitch;
    source.loop = sound.loop;
}

void AddSources(GameObject& object, std::vector<Sound>& sounds) {
    for (Sound& sound : sounds) {
        sound.source = &object.AddComponent<AudioSource>();
        sound.sourceObject = object.id();
        Assign(*sound.source, sound);
    }
}
