/*
 * Resolves a clip's path for measuring and for playing it, and leaves the voices to the page,
 * which knows them by the number Play returned.
 */
#include "platform/web/web_audio.h"

#include "platform/base/sound_length.h"
#include "platform/files.h"
#include "platform/web/page_calls.h"

std::string WebAudio::PathOf(const AudioClip& clip) const {
    // An absolute path is used as it stands; any other is taken from the assets folder.
    return clip.path.starts_with('/') ? clip.path : Files::Join(assetsFolder_, clip.path);
}

bool WebAudio::Load(AudioClip& clip) {
    clip.length = static_cast<float>(SoundFileSeconds(PathOf(clip)));
    // A length of zero counts as a failed load.
    return clip.length > 0;
}

int WebAudio::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    return zc_sound_play(PathOf(clip).c_str(), volume, pitch, loop);
}

void WebAudio::Stop(int voice) {
    zc_sound_stop(voice);
}

bool WebAudio::IsPlaying(int voice) const {
    return zc_sound_playing(voice) != 0;
}

void WebAudio::SetVolume(int voice, float volume) {
    zc_sound_volume(voice, volume);
}
