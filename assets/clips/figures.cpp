/*
 * Turns a pose into screen points and paints a person from them, back to front. DrawPerson works
 * outwards from the hip: neck and head follow the lean, Reach finds the middle and end of each
 * limb, and DrawFace finishes the head. The end points go back to the caller as Joints, so props
 * can be drawn over the person afterwards. Nothing is kept between calls.
 */
#include "assets/clips/figures.h"

#include <tuple>
#include <utility>

#include "assets/clips/motion.h"

namespace clips {

namespace {

constexpr Colour kEyes = Hex(0x231c2e);

// Sine goes to x and cosine to y because y grows down the screen: 0 gives {0, 1}, straight down,
// and kPi / 2 points right.
Vec Direction(float angle) {
    return {std::sin(angle), std::cos(angle)};
}

struct LimbEnds {
    Vec joint, end;
};

// A limb from its shoulder or hip; its angles are taken from the body's own down.
LimbEnds Reach(Vec from, const Limb& limb, float lean, float upper, float lower) {
    // The lower part turns with the upper one. With no lean, an angle of 0.5 and a bend of 2.4
    // send the forearm along 2.9, nearly straight up.
    const Vec joint = from + Direction(lean + limb.angle) * upper;
    return {joint, joint + Direction(lean + limb.angle + limb.bend) * lower};
}

}  // namespace

void DrawShadow(Canvas& canvas, Vec centre, float width) {
    canvas.Ellipse(centre, {width / 2, width / 9}, 0, Soft(Hex(0x000000), 0.28f, 14));
}

void DrawSparkle(Canvas& canvas, Vec centre, float size, Colour colour, float alpha) {
    const float w = size * 0.22f;
    canvas.Polygon(
        {centre + Vec{0, -size}, centre + Vec{w, -w}, centre + Vec{size, 0}, centre + Vec{w, w},
         centre + Vec{0, size}, centre + Vec{-w, w}, centre + Vec{-size, 0}, centre + Vec{-w, -w}},
        {colour, alpha, 1.5f});
}

void DrawFace(Canvas& canvas, Vec centre, float radius, float smile, Vec look) {
    const float eye = radius * 0.13f;
    for (const float side : {-1.f, 1.f}) {
        const Vec at = centre + Vec{side * radius * 0.36f, -radius * 0.08f};
        // The look is counted in eye radii: {1, 0} moves each eye right by its own half width,
        // highlight included, while the cheeks stay put.
        canvas.Ellipse(at + look * eye, {eye, eye * 1.25f}, 0, {kEyes});
        canvas.Circle(at + look * eye + Vec{-eye * 0.35f, -eye * 0.45f}, eye * 0.35f,
                      {Hex(0xffffff)});
        canvas.Circle(centre + Vec{side * radius * 0.58f, radius * 0.28f}, radius * 0.16f,
                      Soft(Hex(0xff7a8c), 0.45f, radius * 0.12f));
    }
    const Vec mouth = centre + Vec{0, radius * 0.38f};
    if (smile < 0) {
        // A radius of 55 and a smile of -1.2 give a half height of 15.2; the added 2 keeps the
        // mouth from vanishing just below 0.
        canvas.Ellipse(mouth, {radius * 0.14f, radius * 0.2f * -smile + 2}, 0, {Hex(0x5a1a2a)});
    } else {
        const float w = radius * 0.32f, dip = radius * 0.22f * smile;
        canvas.Stroke({mouth + Vec{-w, 0}, mouth + Vec{-w * 0.5f, dip * 0.8f}, mouth + Vec{0, dip},
                       mouth + Vec{w * 0.5f, dip * 0.8f}, mouth + Vec{w, 0}},
                      radius * 0.055f, {Hex(0x5a1a2a)});
    }
}

Joints DrawPerson(Canvas& canvas, const Pose& pose, const Look& look) {
    const float s = pose.scale;
    const float limb = 17 * s;
    const Vec up = Direction(pose.lean) * -1.f;
    const Vec side = Turned(up, kPi / 2);
    const Vec neck = pose.hip + up * (150 * s);
    const Vec head = neck + Direction(pose.lean + pose.nod) * (-52 * s);
    Joints joints;
    joints.neck = neck;
    joints.head = head;

    // Legs first, then the body over their tops, the arms over the body and the head last.
    const Colour shade = Mix(look.trousers, Hex(0x000000), 0.15f);
    const LimbEnds left =
        Reach(pose.hip + side * (-20 * s), pose.leftLeg, pose.lean, 88 * s, 88 * s);
    const LimbEnds right =
        Reach(pose.hip + side * (20 * s), pose.rightLeg, pose.lean, 88 * s, 88 * s);
    // Each hip point must match the one given to Reach above, or the thigh would start away from
    // its joint. Feet follow from the hip and are not pinned to the ground, so a scene that lowers
    // the hip has to bend the legs too.
    for (const auto& [leg, hipAt, colour] :
         {std::tuple{left, pose.hip + side * (-20 * s), shade},
          std::tuple{right, pose.hip + side * (20 * s), look.trousers}}) {
        canvas.Stroke({hipAt, leg.joint, leg.end}, limb * 1.1f, {colour});
        canvas.Ellipse(leg.end + Vec{0, 4 * s}, {24 * s, 13 * s}, 0, {look.shoes});
    }
    joints.leftFoot = left.end;
    joints.rightFoot = right.end;

    const Vec chest = Mix(pose.hip, neck, 0.5f);
    // The half height of 82 is more than half the 150 from hip to neck, so the shirt runs 7 past
    // both ends and covers the tops of the legs.
    canvas.Box(chest, {42 * s, 82 * s}, 30 * s, pose.lean, {look.shirt});
    const Vec shoulderL = neck + side * (-38 * s) + up * (-14 * s);
    const Vec shoulderR = neck + side * (38 * s) + up * (-14 * s);
    const LimbEnds armL = Reach(shoulderL, pose.leftArm, pose.lean, 72 * s, 68 * s);
    const LimbEnds armR = Reach(shoulderR, pose.rightArm, pose.lean, 72 * s, 68 * s);
    for (const auto& [arm, shoulder] : {std::pair{armL, shoulderL}, std::pair{armR, shoulderR}}) {
        canvas.Stroke({shoulder, arm.joint}, limb, {look.shirt});
        canvas.Stroke({arm.joint, arm.end}, limb * 0.9f, {look.skin});
        canvas.Circle(arm.end, limb * 1.05f, {look.skin});
    }
    joints.leftHand = armL.end;
    joints.rightHand = armR.end;

    const float r = 44 * s;
    const float tilt = pose.lean + pose.nod;
    if (look.longHair)
        canvas.Box(head + Direction(tilt) * (r * 0.35f), {r * 1.08f, r * 1.1f}, r * 0.8f, tilt,
                   {look.hair});
    canvas.Stroke({neck, neck + up * (14 * s)}, 12 * s, {look.skin});
    canvas.Circle(head, r, {look.skin});
    // Hair on top: the upper part of a slightly larger circle, cut by an ellipse.
    canvas.Ellipse(head + Direction(tilt) * (-r * 0.55f), {r * 1.02f, r * 0.55f}, tilt,
                   {look.hair});
    if (look.cap)
        canvas.Box(head + Direction(tilt) * (-r * 0.55f) + Turned(Vec{r * 0.7f, 0}, tilt),
                   {r * 0.6f, r * 0.12f}, r * 0.1f, tilt, {look.hair});
    // Only the face's centre follows the tilt, shifted towards the chin; the eyes and mouth stay
    // level.
    DrawFace(canvas, head + Direction(tilt) * (r * 0.12f), r, pose.smile);
    return joints;
}

}  // namespace clips
