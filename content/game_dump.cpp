/*
 * Supplies the scene dump with one section, which reads the live game state through two callbacks:
 * one writes its videos as JSON, the other hands over the component itself.
 */
#include "content/game_dump.h"

#include "platform/core/scene.h"
#include "state/save_script.h"
#include "state/video_json.h"

std::vector<DumpSection> GameDumpSections(const Scene& scene) {
    // Looked up at every dump: a reload makes the state anew.
    const auto state = [&scene] { return scene.FindComponent<SaveScript>(); };
    DumpSection game{"SaveScript",
                     [state] {
                         // An array from the start, so a scene without the state gives an empty
                         // list, not null.
                         nlohmann::json videos = nlohmann::json::array();
                         if (const SaveScript* found = state())
                             for (const Video& video : found->videos)
                                 videos.push_back(VideoToJson(video));
                         return nlohmann::json{{"videos", videos}};
                     },
                     [state]() -> Component* { return state(); }};
    return {game};
}
