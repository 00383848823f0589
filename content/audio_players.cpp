/*
 * Copies the catalogue's effect and music lists, loads every clip through the platform's audio,
 * and gives each list to a player on its own scene object.
 */
#include "audio/sounds_manager.h"
#include "audio/soundtrack.h"
#include "content/areas.h"
#include "platform/platform.h"

namespace {

// The catalogue's sounds with their clips loaded (and so their lengths known).
std::vector<Sound> Loaded(const AreaContext& area, std::vector<Sound> sounds) {
    for (Sound& sound : sounds)
        area.scene.platform().audio.Load(sound.clip);
    return sounds;
}

}  // namespace

void BuildAudioPlayers(const AreaContext& area) {
    GameObject& effects = area.scene.CreateObject("AudioManager");
    // The right side of the assignment is evaluated first, so the clips are loaded before the
    // component is added; the catalogue is const and keeps its own list.
    effects.AddComponent<SoundsManager>().sounds = Loaded(area, area.content.effects);
    GameObject& music = area.scene.CreateObject("Soundtrack");
    music.AddComponent<Soundtrack>().sounds = Loaded(area, area.content.music);
}
