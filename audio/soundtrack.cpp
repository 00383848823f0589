#include "audio/soundtrack.h"

#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/random.h"

Soundtrack* Soundtrack::instance = nullptr;

Soundtrack::Soundtrack() : SoundPlayer("Music") {}

Soundtrack::~Soundtrack() {
    if (instance == this) instance = nullptr;
}

void Soundtrack::Awake() {
    // Made before the test, so a copy about to remove itself makes one too.
    a = &gameObject().AddComponent<AudioSource>();
    if (BecomeTheOnlyOne(instance)) isPlaying = platform().prefs.GetInt("Music", 1) == 1;
}

void Soundtrack::Update(float) {
    if (SetVol() && !a->isPlaying()) GetRandomClip();
}

bool Soundtrack::SetVol() {
    if (platform().prefs.GetInt("Music", 1) == 1) {
        isPlaying = true;
        return true;
    }
    isPlaying = false;
    a->Stop();
    a->clip = nullptr;  // so the track is drawn anew when music comes back
    return false;
}

void Soundtrack::GetRandomClip() {
    if (sounds.empty()) return;  // the content check refuses a game without music
    Sound& track =
        sounds[static_cast<size_t>(platform().random.Range(0, static_cast<int>(sounds.size())))];
    Assign(*a, track);
    a->Play();
    platform().log.Warning("random clip");
}
