// One named sound of the game, an effect or a music track, as the scene lays it out, and the
// steps both sound players take with such records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"

class Log;

struct Sound {
    std::string name;  // the key an effect is asked for by, compared exactly
    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // Filled while the game runs: the source made last for this sound, and the object that
    // holds it (the source is gone once that object is).
    AudioSource* source = nullptr;
    uint64_t sourceObject = 0;
};

// The first sound of the list with exactly this name; warns "Sound: NAME not found" if none.
Sound* FindSound(std::vector<Sound>& sounds, const std::string& name, Log& log);
// Gives the source the sound's clip, volume, pitch and loop.
void Assign(AudioSource& source, Sound& sound);
// An idle source for every sound on the object, each remembered as its sound's source.
void AddSources(GameObject& object, std::vector<Sound>& sounds);
