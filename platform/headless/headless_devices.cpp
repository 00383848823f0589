/*
 * Imitates playback without sound: loading settles a clip's length, playing turns that into an end
 * on the scene's clock, and a voice counts as playing until then unless stopped. Voice numbers
 * index voices_ and played alike. Both lists only grow here, so a number stays valid.
 */
#include "platform/headless/headless_devices.h"

#include <limits>

#include "platform/base/sound_length.h"

bool HeadlessAudio::Load(AudioClip& clip) {
    if (clip.length > 0) return true;
    const bool absolute = clip.path.starts_with('/');
    if (absolute || !assetsFolder_.empty())
        clip.length = static_cast<float>(
            SoundFileSeconds(absolute ? clip.path : assetsFolder_ + "/" + clip.path));
    // A file that cannot be measured plays for a second, so that "is playing" still ends.
    if (clip.length <= 0) clip.length = 1;
    return true;
}

double HeadlessAudio::Now() const {
    // Time reads 0 until the backend has set the scene pointer.
    return *scene_ ? (*scene_)->time() : 0;
}

int HeadlessAudio::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    played.push_back({clip.name, volume, pitch, loop});
    // A 3 s clip at pitch 1.5 lasts 2 s; a zero or negative pitch counts as 1, so nothing divides
    // by zero.
    const double length = clip.length / (pitch > 0 ? pitch : 1);
    voices_.push_back({loop ? std::numeric_limits<double>::infinity() : Now() + length, false});
    return static_cast<int>(voices_.size() - 1);
}

void HeadlessAudio::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice].stopped = true;
}

bool HeadlessAudio::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    return !voices_[voice].stopped && Now() < voices_[voice].ends;
}

void HeadlessAudio::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size()))
        played[voice].volume = volume;  // voices and plays share indices
}
