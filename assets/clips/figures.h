// The characters the scenes share: a person seen from the front, posed by the angles of the
// joints, and a face. Angles are in radians from the body's own down (straight down when it
// does not lean), growing towards the right of the screen; a bend is added to the limb's upper
// part.
#pragma once

#include "assets/clips/canvas.h"

namespace clips {

struct Limb {
    float angle = 0;
    float bend = 0;
};

struct Pose {
    Vec hip;         // the middle of the hips, on the screen
    float lean = 0;  // the body's tilt
    float nod = 0;   // the head's tilt
    Limb leftArm{-0.25f, 0}, rightArm{0.25f, 0};
    Limb leftLeg{-0.12f, 0}, rightLeg{0.12f, 0};
    float scale = 1;
    float smile = 1;  // 0 a straight mouth, 1 a grin, -1 an open "oh"
};

struct Look {
    Colour skin = Hex(0xf2c29b);
    Colour hair = Hex(0x3b2a20);
    Colour shirt = Hex(0xfe2c55);
    Colour trousers = Hex(0x2d3a66);
    Colour shoes = Hex(0xf4f4f8);
    bool longHair = false;
    bool cap = false;
};

// Where the person's hands, feet and head ended up, for props.
struct Joints {
    Vec leftHand, rightHand, leftFoot, rightFoot, head, neck;
};

Joints DrawPerson(Canvas& canvas, const Pose& pose, const Look& look);

// A face: eyes that may look aside, a mouth (see Pose::smile) and a little blush.
void DrawFace(Canvas& canvas, Vec centre, float radius, float smile, Vec look = {});

// A soft shadow on the ground under something.
void DrawShadow(Canvas& canvas, Vec centre, float width);

// Light sparkles: a four-pointed star.
void DrawSparkle(Canvas& canvas, Vec centre, float size, Colour colour, float alpha = 1);

}  // namespace clips
