/*
 * Ties each clip's name to the function that paints it, in one constant list built on the first
 * call and handed out by reference, which stays valid until the program's statics are destroyed.
 */
#include "assets/clips/scenes.h"

namespace clips {

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes{
        {"cat_meets_cucumber", PaintCatMeetsCucumber},
        {"dance_challenge", PaintDanceChallenge},
        {"pancake_flip", PaintPancakeFlip},
        {"unboxing", PaintUnboxing},
        {"skateboard_trick", PaintSkateboardTrick},
        {"dog_catches_treats", PaintDogCatchesTreats},
        {"makeover", PaintMakeover},
        {"gym_workout", PaintGymWorkout},
        {"magic_trick", PaintMagicTrick},
        {"domino_run", PaintDominoRun},
        {"game_speedrun", PaintGameSpeedrun},
        {"road_trip", PaintRoadTrip},
    };
    return scenes;
}

}  // namespace clips
