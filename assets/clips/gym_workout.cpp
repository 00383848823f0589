// A gym workout: a lifter squats with the barbell on their shoulders and presses it high over
// their head, twice a loop, shaking with the effort, sweat flying, the rep count on the mirror.
#include "assets/clips/figures.h"
#include "assets/clips/lettering.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kFloor = 920;

void PaintGym(Canvas& canvas) {
    canvas.VerticalGradient(Hex(0x2a2f3a), Hex(0x3c4352), 0, kFloor);
    // A mirror on the wall and a rack of dumbbells.
    canvas.Box({360, 380}, {300, 250}, 12, 0, {Hex(0x8fa3b8), 0.35f});
    canvas.Stroke({{140, 200}, {260, 140}}, 10, {Hex(0xffffff), 0.15f});
    canvas.Box({360, 700}, {320, 10}, 4, 0, {Hex(0x1b1f27)});
    for (int i = 0; i < 6; ++i) {
        const float x = 90 + i * 108.f;
        canvas.Stroke({{x - 26, 680}, {x + 26, 680}}, 5, {Hex(0x9aa3b0)});
        for (const float side : {-1.f, 1.f})
            canvas.Box({x + side * 24, 680}, {9, 18 + i * 2.f}, 4, 0, {Hex(0x14171d)});
    }
    canvas.Box({360, kFloor + 80}, {400, 80}, 0, 0, {Hex(0x1b1f27)});
    canvas.Box({360, kFloor + 30}, {300, 20}, 6, 0, {Hex(0x2e3644)});  // the mat
}

void PaintPlates(Canvas& canvas, Vec end, float side) {
    canvas.Box(end + Vec{side * 10, 0}, {12, 90}, 8, 0, {Hex(0xfe2c55)});
    canvas.Box(end + Vec{side * 34, 0}, {10, 70}, 6, 0, {Hex(0x1b1530)});
    canvas.Box(end + Vec{side * 52, 0}, {6, 10}, 3, 0, {Hex(0xc0c6d0)});
}

}  // namespace

void PaintGymWorkout(Canvas& canvas, float t) {
    PaintGym(canvas);
    // Each rep: 0-0.4 the squat, 0.4-0.8 the press up, hold and shake, 1.5-1.9 back down.
    const float rep = std::fmod(t, 2.f);
    const float squat = Hop(Phase(rep, 0.0f, 0.45f));
    const float press =
        EaseInOut(Phase(rep, 0.45f, 0.85f)) * (1 - EaseInOut(Phase(rep, 1.5f, 1.95f)));
    const float strain = Window(rep, 0.5f, 1.45f, 0.1f);
    const float shake = 2.5f * strain * Wave(t, 60);

    Pose pose;
    pose.scale = 1.25f;
    pose.hip = {360 + shake, kFloor - 220 + 70 * squat};
    pose.leftLeg = {-0.25f - 0.5f * squat, 0.95f * squat};
    pose.rightLeg = {0.25f + 0.5f * squat, -0.95f * squat};
    // The bar held at the chest (forearms folded up) or high over the head (arms straight).
    pose.leftArm = {-0.5f - 2.25f * press, -2.4f + 2.25f * press};
    pose.rightArm = {0.5f + 2.25f * press, 2.4f - 2.25f * press};
    pose.smile = strain > 0.3f ? -1.2f : 0.6f;
    Look look;
    look.shirt = Hex(0x25c4ee);
    look.trousers = Hex(0x1b1530);
    look.hair = Hex(0x1b1530);
    look.skin = Hex(0xb9825e);
    DrawShadow(canvas, {360, kFloor + 16}, 300);
    const Joints joints = DrawPerson(canvas, pose, look);

    const Vec left = joints.leftHand + Vec{-40, 0}, right = joints.rightHand + Vec{40, 0};
    const Vec middle = Mix(left, right, 0.5f);
    const Vec halfBar{260, 0};
    canvas.Stroke({middle - halfBar, middle + halfBar}, 7, {Hex(0xc0c6d0)});
    PaintPlates(canvas, middle - halfBar, 1);
    PaintPlates(canvas, middle + halfBar, -1);
    for (const Vec& hand : {joints.leftHand, joints.rightHand})
        canvas.Circle(hand, 22, {look.skin});

    // Sweat flying off the head while it strains.
    for (int i = 0; i < 4; ++i) {
        const float fly = std::fmod(t * 1.5f + i * 0.25f, 1.f);
        const float side = i % 2 ? 1.f : -1.f;
        const Vec at = joints.head + Vec{side * (60 + 110 * fly), -40 - 80 * Hop(fly)};
        canvas.Ellipse(at, {7, 11}, side * 0.5f, {Hex(0x9be7ff), strain * (1 - fly)});
    }
    // The count of reps on the mirror, popping up as each press finishes and fading before
    // the loop starts over.
    const int done = int(t / 2) + (rep > 0.85f ? 1 : 0);
    const float size =
        (rep > 0.85f ? EaseOutBack(Phase(rep, 0.85f, 1.1f)) : 1) * (1 - Phase(t, 3.6f, 3.95f));
    if (done > 0 && size > 0.01f)
        Caption(canvas, std::to_string(done), {600, 230}, 110 * size, Hex(0xffd23f));
}

}  // namespace clips
