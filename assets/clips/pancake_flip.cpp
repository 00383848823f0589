// A cooking trick: a pancake tossed from the pan, turning over in the air and caught again,
// steam rising and a stack of finished ones waiting beside the stove.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kCounter = 800;
constexpr Colour kPancake = Hex(0xf0b35a), kBrowned = Hex(0xc97a2b);

void PaintKitchen(Canvas& canvas) {
    canvas.VerticalGradient(Hex(0xdff3ee), Hex(0xa9dcd2), 0, kCounter);
    // Shelves with jars, and the worktop.
    canvas.Box({360, 250}, {300, 10}, 4, 0, {Hex(0x8a5a3a)});
    const Colour jars[] = {Hex(0xffd23f), Hex(0xfe2c55), Hex(0x3d7bff), Hex(0x5be08a)};
    for (int i = 0; i < 4; ++i) {
        canvas.Box({130 + i * 150.f, 200}, {40, 50}, 12, 0, {Hex(0xffffff), 0.7f});
        canvas.Box({130 + i * 150.f, 215}, {32, 32}, 8, 0, {jars[i]});
        canvas.Box({130 + i * 150.f, 146}, {44, 10}, 4, 0, {Hex(0x8a5a3a)});
    }
    canvas.Box({360, kCounter + 140}, {400, 140}, 0, 0, {Hex(0x6b4b3a)});
    canvas.Box({360, kCounter + 14}, {400, 16}, 4, 0, {Hex(0xe9e2d6)});
    // The hob.
    canvas.Box({330, kCounter - 6}, {200, 10}, 5, 0, {Hex(0x2c2c34)});
}

// A pancake seen at an angle: turn is how far it has flipped (0 flat, top up; 1 flat again).
void PaintPancake(Canvas& canvas, Vec centre, float turn, float tilt) {
    const float open = std::abs(std::cos(turn * kPi));
    const bool underside = std::cos(turn * kPi) < 0;
    const float thick = 10;
    canvas.Ellipse(centre + Vec{0, thick * 0.6f}, {100, 26 * open + thick}, tilt, {kBrowned});
    canvas.Ellipse(centre, {100, 26 * open + 4}, tilt, {underside ? kBrowned : kPancake});
    if (open > 0.4f && !underside)
        for (int i = 0; i < 5; ++i)
            canvas.Circle(centre + Turned({-60 + i * 30.f, float(i % 2 ? -6 : 6) * open}, tilt), 4,
                          {kBrowned, 0.6f});
}

}  // namespace

void PaintPancakeFlip(Canvas& canvas, float t) {
    PaintKitchen(canvas);
    // A stack of finished pancakes with syrup and a strawberry.
    for (int i = 0; i < 6; ++i)
        canvas.Ellipse({610, kCounter - 20 - i * 18.f}, {78, 20}, 0, {i % 2 ? kPancake : kBrowned});
    canvas.Polygon({{540, kCounter - 116},
                    {680, kCounter - 116},
                    {660, kCounter - 70},
                    {640, kCounter - 100},
                    {600, kCounter - 60},
                    {570, kCounter - 100}},
                   {Hex(0x9b4a1a), 0.9f});
    canvas.Circle({612, kCounter - 136}, 20, {Hex(0xfe2c55)});
    canvas.Polygon({{600, kCounter - 156},
                    {612, kCounter - 148},
                    {624, kCounter - 156},
                    {612, kCounter - 170}},
                   {Hex(0x5be08a)});

    // Two tosses a loop: the pan dips, snaps up, the pancake flies and turns, the pan catches.
    const float toss = std::fmod(t, 2.f) / 2;
    const float flight = Phase(toss, 0.15f, 0.75f);
    const float dip =
        toss < 0.15f ? EaseInOut(Phase(toss, 0, 0.15f)) : 1 - EaseOut(Phase(toss, 0.15f, 0.3f));
    const float catchDip = 0.3f * Hop(Phase(toss, 0.75f, 0.9f));
    const float panY = 640 + 40 * dip + 30 * catchDip;
    const float panTilt = -0.15f * dip + 0.1f * Hop(Phase(toss, 0.15f, 0.3f));
    const Vec pan{300, panY};

    // Flames under the pan.
    for (int i = 0; i < 5; ++i) {
        const float flicker = 0.7f + 0.3f * Wave(t, 12, i * 0.37f);
        const Vec base{220 + i * 40.f, kCounter - 16};
        canvas.Polygon({base + Vec{-14, 0}, base + Vec{0, -40 * flicker}, base + Vec{14, 0}},
                       {Hex(0x3d7bff), 0.9f});
        canvas.Polygon({base + Vec{-7, 0}, base + Vec{0, -22 * flicker}, base + Vec{7, 0}},
                       {Hex(0x9be7ff)});
    }
    // The pan and its handle (the arm holding it comes from the left edge).
    canvas.Stroke({pan + Turned({-130, 0}, panTilt), pan + Turned({-330, 20}, panTilt)}, 14,
                  {Hex(0x2c2c34)});
    canvas.Stroke({pan + Turned({-330, 20}, panTilt), {-40, panY + 90}}, 34, {Hex(0xf2c29b)});
    canvas.Ellipse(pan + Turned({-320, 18}, panTilt), {30, 24}, panTilt, {Hex(0xf2c29b)});
    canvas.Ellipse(pan + Vec{0, 14}, {140, 34}, panTilt, {Hex(0x2c2c34)});
    canvas.Ellipse(pan + Vec{0, 6}, {124, 24}, panTilt, {Hex(0x4a4a56)});

    // The pancake: in the pan, or in flight, turning once over.
    Vec centre = pan + Vec{0, -4};
    float turn = 0;
    if (flight > 0 && flight < 1) {
        centre = pan + Vec{20 * Hop(flight), -4 - 380 * Hop(flight)};
        turn = EaseInOut(flight);
    }
    PaintPancake(canvas, centre, turn, panTilt);

    // Steam curls rising from the pan.
    for (int i = 0; i < 3; ++i) {
        const float rise = std::fmod(t / 2 + i / 3.f, 1.f);
        const Vec at{250 + i * 50.f + 20 * Wave(t, 4, i * 0.3f), 600 - 260 * rise};
        canvas.Circle(at, 18 + 20 * rise, Soft(Hex(0xffffff), 0.5f * std::sin(rise * kPi), 16));
    }
}

}  // namespace clips
