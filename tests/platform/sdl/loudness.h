// Loudness of what SDL's disk audio driver wrote: raw signed 16-bit stereo samples.
#pragma once

#include <string>

struct Loudness {
    size_t frames = 0;       // frames in the file
    size_t heardFrames = 0;  // from the first to the last frame above the silence floor
    double peakDb = -999;    // the largest sample, in dB below full scale
    double rmsDb = -999;     // the root mean square over the heard frames, in dB
    size_t fullScale = 0;    // samples at full scale (-32768 or 32767): clipping
};

// Measures the file; frames() is 0 when it cannot be read.
Loudness MeasureDiskAudio(const std::string& path);
