// The scenes of the game's clips, one per video type: each paints the picture of its clip at
// a moment t from 0 to kSeconds (motion.h), on a canvas of the clip's size (720 x 1080).
#pragma once

#include <vector>

#include "assets/clips/canvas.h"

namespace clips {

struct Scene {
    const char* name;
    void (*paint)(Canvas& canvas, float t);
};

const std::vector<Scene>& Scenes();

void PaintCatMeetsCucumber(Canvas& canvas, float t);
void PaintDanceChallenge(Canvas& canvas, float t);
void PaintPancakeFlip(Canvas& canvas, float t);
void PaintUnboxing(Canvas& canvas, float t);
void PaintSkateboardTrick(Canvas& canvas, float t);
void PaintDogCatchesTreats(Canvas& canvas, float t);
void PaintMakeover(Canvas& canvas, float t);
void PaintGymWorkout(Canvas& canvas, float t);
void PaintMagicTrick(Canvas& canvas, float t);
void PaintDominoRun(Canvas& canvas, float t);
void PaintGameSpeedrun(Canvas& canvas, float t);
void PaintRoadTrip(Canvas& canvas, float t);

}  // namespace clips
