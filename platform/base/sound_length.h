// How long a sound file plays, read from its headers alone: the headless backend decodes no
// sound, yet the game should see its effects and music last as long as they do in the window.
#pragma once

#include <string>

// Seconds of sound in the WAV or Ogg Vorbis file; 0 when the file is missing, of another kind
// or broken.
double SoundFileSeconds(const std::string& path);
