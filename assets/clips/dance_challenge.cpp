// Two friends do the same dance side by side under coloured stage lights, on the beat: arms
// up, a punch to each side, hips swaying, a step and a turn of the head.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kFloor = 880;
constexpr float kBeats = 8;  // beats in one loop: 120 a minute

const Colour kLights[] = {Hex(0xfe2c55), Hex(0x25f4ee), Hex(0xffd23f), Hex(0x9b5cff)};

void PaintStage(Canvas& canvas, float t, int beat) {
    canvas.VerticalGradient(Hex(0x1a1033), Hex(0x3a1850), 0, kFloor);
    // Spotlight beams that swing across the stage.
    for (int i = 0; i < 3; ++i) {
        const Vec top{120 + i * 240.f, -20};
        const float swing = 0.35f * Wave(t, 2, i * 0.33f);
        const Vec a = top + Turned({-60, 1000}, swing), b = top + Turned({60, 1000}, swing);
        canvas.Polygon({top + Vec{-14, 0}, top + Vec{14, 0}, b, a},
                       Soft(kLights[(i + beat) % 4], 0.16f, 30));
    }
    // A floor of tiles that light up on the beat.
    canvas.Box({360, kFloor + 100}, {400, 100}, 0, 0, {Hex(0x140b26)});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
            const bool lit = (i + row + beat) % 2 == 0;
            canvas.Box({60 + i * 120.f, kFloor + 45 + row * 100.f}, {56, 44}, 8, 0,
                       {kLights[(i + row + beat / 2) % 4], lit ? 0.85f : 0.25f});
        }
    // Music notes rising.
    for (int i = 0; i < 5; ++i) {
        const float rise = std::fmod(t / kSeconds + i / 5.f, 1.f);
        const Vec at{80 + 140.f * i + 20 * Wave(t, 2, i * 0.2f), 760 - 640 * rise};
        const float alpha = std::sin(rise * kPi);
        canvas.Ellipse(at, {16, 12}, -0.4f, {Hex(0xffffff), alpha});
        canvas.Stroke({at + Vec{13, -4}, at + Vec{13, -60}, at + Vec{34, -44}}, 4,
                      {Hex(0xffffff), alpha});
    }
}

// The dance: eight beats, each of four moves twice.
Pose Dance(float t, Vec place, float scale) {
    const float beat = t * kBeats / kSeconds;
    const int move = int(beat / 2) % 4;
    const float within = std::fmod(beat, 1.f);
    const float snap = EaseOut(std::min(1.f, within * 3));  // quick onto the beat, then hold
    const float side = int(beat) % 2 == 0 ? 1.f : -1.f;
    Pose pose;
    pose.scale = scale;
    pose.hip = place + Vec{22 * Wave(t, kBeats / 2) * scale, -186 * scale};
    pose.hip.y += 10 * scale * std::abs(Wave(t, kBeats)) - 10 * scale;  // a bounce every beat
    pose.lean = 0.12f * Wave(t, kBeats / 2);
    pose.nod = -0.15f * Wave(t, kBeats / 2);
    // A left arm reaches out to the left with a negative angle, a right arm with a positive one.
    switch (move) {
        case 0:  // arms up high, one after the other
            pose.leftArm = {side > 0 ? -2.9f : -2.3f, side > 0 ? 0.1f : -0.5f};
            pose.rightArm = {side > 0 ? 2.3f : 2.9f, side > 0 ? 0.5f : -0.1f};
            break;
        case 1:  // a punch out to one side, the other fist at the chest
            pose.leftArm = side > 0 ? Limb{-0.5f, 2.0f} : Limb{-1.6f * snap - 0.2f, 0};
            pose.rightArm = side > 0 ? Limb{1.6f * snap + 0.2f, 0} : Limb{0.5f, -2.0f};
            pose.lean = 0.18f * side * snap;
            break;
        case 2:  // hands on the hips, a step to the side
            pose.leftArm = {-0.9f, 2.2f};
            pose.rightArm = {0.9f, -2.2f};
            pose.leftLeg = {-0.15f - 0.35f * snap * (side > 0), 0};
            pose.rightLeg = {0.15f + 0.35f * snap * (side < 0), 0};
            break;
        default:  // arms wave over the head
            pose.leftArm = {-2.5f + 0.4f * Wave(t, kBeats), -0.6f};
            pose.rightArm = {2.5f + 0.4f * Wave(t, kBeats), 0.6f};
            pose.smile = 1.2f;
            break;
    }
    return pose;
}

}  // namespace

void PaintDanceChallenge(Canvas& canvas, float t) {
    const int beat = int(t * kBeats / kSeconds);
    PaintStage(canvas, t, beat);
    for (const float x : {210.f, 510.f})
        DrawShadow(canvas, {x, kFloor + 8}, 190);
    Look first;
    first.shirt = Hex(0xfe2c55);
    first.cap = true;
    Look second;
    second.shirt = Hex(0x25c4ee);
    second.trousers = Hex(0x3a2a52);
    second.hair = Hex(0x8a4a1f);
    second.skin = Hex(0xc98a62);
    second.longHair = true;
    DrawPerson(canvas, Dance(t, {210, kFloor}, 1), first);
    DrawPerson(canvas, Dance(t, {510, kFloor}, 1), second);
}

}  // namespace clips
