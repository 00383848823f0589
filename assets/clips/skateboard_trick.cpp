// A skater rides a half-pipe from one lip to the other, and at each top flies up, kicks the
// board into a flip under their feet and lands back on it.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr Vec kCentre{360, 540};  // the scoop of the half-pipe is a half circle round here
constexpr float kRadius = 285;
constexpr float kDeck = 540;  // the height of both decks

void PaintPark(Canvas& canvas, float t) {
    canvas.VerticalGradient(Hex(0x5ec8ff), Hex(0xd8f2ff), 0, 900);
    canvas.Circle({590, 140}, 60, Soft(Hex(0xfff2a8), 1, 6));
    for (int i = 0; i < 3; ++i) {  // clouds, each drifting once across per loop
        const float x = std::fmod(120 + i * 300 + 900 * t / kSeconds, 900.f) - 90;
        for (const Vec& puff : {Vec{-40, 0}, Vec{0, -18}, Vec{40, 0}})
            canvas.Circle(Vec{x, 110 + 60.f * i} + puff, 36, {Hex(0xffffff), 0.9f});
    }
    // The concrete: below the decks and outside the scoop's circle.
    canvas.Shape(0, kDeck - 2, 720, 1080, {Hex(0xaab4c3)},
                 [](Vec p) { return std::max(kDeck - p.y, kRadius - Length(p - kCentre)); });
    canvas.Shape(0, kDeck, 720, 1080, {Hex(0x7d8797)}, [](Vec p) {
        return std::max(kDeck - p.y, std::abs(Length(p - kCentre) - kRadius - 6) - 6);
    });
    for (const float x : {30.f, 690.f}) {  // the steel rims of the lips
        canvas.Stroke({{x - 30, kDeck}, {x + 30, kDeck}}, 7, {Hex(0x5c6677)});
    }
    canvas.Box({360, 1040}, {400, 40}, 0, 0, {Hex(0x6dbb5a)});  // grass in front
}

void PaintBoard(Canvas& canvas, Vec centre, float angle, float flip) {
    const float face = std::cos(flip);
    const Vec along = Turned({1, 0}, angle), down = Turned({0, 1}, angle);
    if (face > 0)
        for (const float side : {-1.f, 1.f})
            canvas.Circle(centre + along * (46 * side) + down * 12, 9, {Hex(0xffd23f)});
    canvas.Box(centre, {72, 3 + 6 * std::abs(face)}, 6, angle,
               {face > 0 ? Hex(0x2a2a30) : Hex(0xfe2c55)});
}

}  // namespace

void PaintSkateboardTrick(Canvas& canvas, float t) {
    PaintPark(canvas, t);
    // Back and forth once a loop; past the lips it flies straight up out of the scoop.
    const float swing = std::sin(2 * kPi * t / kSeconds);
    const float theta = kPi / 2 * std::min(1.f, std::abs(swing) / 0.92f) * (swing < 0 ? -1 : 1);
    const float air = std::max(0.f, (std::abs(swing) - 0.92f) / 0.08f);
    const float lift = 230 * std::sqrt(air);
    const float lean = theta * (1 - air);  // upright at the top of its flight
    const Vec up{-std::sin(lean), -std::cos(lean)};
    const Vec ground = kCentre + Vec{std::sin(theta), std::cos(theta)} * kRadius + Vec{0, -lift};
    const float flip = air > 0 ? 2 * kPi * (1 - air) : 0;

    PaintBoard(canvas, ground + up * (14 + 30 * std::sin(flip / 2)), -lean, flip);
    Pose pose;
    pose.scale = 0.8f;
    pose.lean = lean;
    const float crouch = 0.4f + 0.3f * air;
    pose.hip = ground + up * (26 + 176 * pose.scale * std::cos(crouch) + 30 * air);
    pose.leftLeg = {-0.2f - crouch, 2 * crouch};
    pose.rightLeg = {0.2f + crouch, -2 * crouch};
    pose.leftArm = {-1.3f - 0.5f * air, 0.4f};
    pose.rightArm = {1.3f + 0.5f * air, -0.4f};
    pose.smile = air > 0 ? -0.8f : 1;
    Look look;
    look.shirt = Hex(0xffd23f);
    look.trousers = Hex(0x3d5a99);
    look.cap = true;
    look.hair = Hex(0xfe2c55);
    DrawPerson(canvas, pose, look);
}

}  // namespace clips
