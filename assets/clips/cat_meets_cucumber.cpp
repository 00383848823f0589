// A cat eats from its bowl; a cucumber slides up behind it; the cat turns, sees it and leaps
// straight up with its fur on end, lands, and the cucumber is pulled away again.
#include "assets/clips/figures.h"
#include "assets/clips/lettering.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kFloor = 760;
constexpr Colour kFur = Hex(0xf5a142), kStripes = Hex(0xd9772a), kBelly = Hex(0xffd9a8);

void PaintKitchen(Canvas& canvas) {
    canvas.VerticalGradient(Hex(0xfff1c9), Hex(0xf7d58f), 0, kFloor);
    // Tiles on the wall, a skirting board and a wooden floor.
    for (int i = 0; i < 7; ++i)
        canvas.Box({60 + i * 120.f, 420}, {54, 54}, 10, 0, {Hex(0xffffff), 0.35f});
    for (int i = 0; i < 7; ++i)
        canvas.Box({0 + i * 120.f, 540}, {54, 54}, 10, 0, {Hex(0xffffff), 0.35f});
    canvas.Box({360, kFloor + 170}, {400, 170}, 0, 0, {Hex(0xc98d5a)});
    for (int i = 0; i < 4; ++i)
        canvas.Box({360, kFloor + 40 + i * 90.f}, {400, 2}, 0, 0, {Hex(0xa8703f)});
    canvas.Box({360, kFloor}, {400, 12}, 0, 0, {Hex(0xffffff)});
}

void PaintBowl(Canvas& canvas, Vec at) {
    DrawShadow(canvas, at + Vec{0, 4}, 190);
    canvas.Ellipse(at + Vec{0, -34}, {88, 16}, 0, {Hex(0x8a4f2a)});  // the food
    canvas.Polygon({at + Vec{-95, -36}, at + Vec{95, -36}, at + Vec{70, 0}, at + Vec{-70, 0}},
                   {Hex(0x3d7bff)});
    canvas.Box(at + Vec{0, -22}, {70, 5}, 4, 0, {Hex(0xffffff), 0.5f});
}

// The cucumber lying on the floor, its right end at x.
void PaintCucumber(Canvas& canvas, float x) {
    const Vec centre{x - 110, kFloor - 30};
    DrawShadow(canvas, centre + Vec{0, 26}, 230);
    canvas.Box(centre, {110, 30}, 30, 0, {Hex(0x2f8f3a)});
    canvas.Box(centre + Vec{0, -10}, {96, 8}, 8, 0, {Hex(0x56b84f)});
    for (int i = 0; i < 6; ++i)
        canvas.Circle(centre + Vec{-75 + i * 30.f, float(i % 2 ? 10 : -2)}, 4, {Hex(0x1f6b29)});
}

struct CatMoment {
    float x;
    float lift;     // how far above the floor it is
    float stretch;  // 1 at rest; above 1 tall and thin, below 1 squashed
    float facing;   // -1 looks left at its bowl, 1 right
    float eat;      // 1 with its head in the bowl
    float fright;   // 1 with its fur on end
};

void PaintCat(Canvas& canvas, const CatMoment& cat) {
    const float f = cat.facing;
    const float sx = 1 / std::sqrt(cat.stretch), sy = cat.stretch;
    const Vec base{cat.x, kFloor - cat.lift};
    auto at = [&](float x, float y) { return base + Vec{f * x * sx, y * sy}; };
    DrawShadow(canvas, {cat.x, kFloor + 6}, 260 * (1 - cat.lift / 900));

    // The tail: curled up at rest, straight up and thick when frightened.
    const float tail = 16 + 10 * cat.fright;
    canvas.Stroke({at(-110, -105), at(-170 + 40 * cat.fright, -140 - 40 * cat.fright),
                   at(-190 + 70 * cat.fright, -210 - 60 * cat.fright),
                   at(-160 + 50 * cat.fright, -270 - 60 * cat.fright)},
                  tail, {kFur});
    // Legs, spread when it leaps.
    const float spread = 30 * cat.fright;
    for (const float x : {-85.f, -55.f, 55.f, 85.f}) {
        const float out = x < 0 ? -spread : spread;
        canvas.Stroke({at(x, -70), at(x + out, -8 + spread * 0.3f)}, 17,
                      {x < 0 && x > -60 ? kStripes : kFur});
        canvas.Ellipse(at(x + out, -6 + spread * 0.3f), {20, 10}, 0, {kBelly});
    }
    // The body, its back arched when frightened, with stripes.
    const float arch = 30 * cat.fright;
    canvas.Ellipse(at(0, -105 - arch * 0.5f), {125 * sx, (68 + arch) * sy}, 0, {kFur});
    canvas.Ellipse(at(10, -78), {85 * sx, 30 * sy}, 0, {kBelly});
    for (const float x : {-60.f, -20.f, 20.f})
        canvas.Stroke({at(x, -160 - arch), at(x + 8, -128 - arch)}, 7, {kStripes});
    if (cat.fright > 0.3f)  // fur on end along the back
        for (int i = 0; i < 7; ++i) {
            const float x = -100 + i * 30.f;
            canvas.Polygon({at(x - 14, -160 - arch * 1.2f), at(x, -195 - arch * 1.4f),
                            at(x + 14, -160 - arch * 1.2f)},
                           {kFur, std::min(1.f, (cat.fright - 0.3f) * 3)});
        }

    // The head: down in the bowl while it eats.
    const Vec head = Mix(at(125, -190 - arch), at(150, -95), cat.eat);
    const float r = 62;
    for (const float side : {-1.f, 1.f}) {
        const Vec ear = head + Vec{side * 34, -40};
        canvas.Polygon(
            {ear + Vec{-26, 14}, ear + Vec{side * 6, -42 - 10 * cat.fright}, ear + Vec{26, 14}},
            {kFur});
        canvas.Polygon(
            {ear + Vec{-13, 8}, ear + Vec{side * 4, -26 - 8 * cat.fright}, ear + Vec{13, 8}},
            {Hex(0xff9db0)});
    }
    canvas.Circle(head, r, {kFur});
    canvas.Ellipse(head + Vec{0, 22}, {40, 26}, 0, {kBelly});
    const float wide = cat.fright;
    for (const float side : {-1.f, 1.f}) {
        const Vec eye = head + Vec{side * 24 + f * 8, -6};
        if (cat.eat > 0.5f) {
            canvas.Stroke({eye + Vec{-11, 2}, eye + Vec{0, -4}, eye + Vec{11, 2}}, 4,
                          {Hex(0x2a1a10)});
        } else {
            canvas.Ellipse(eye, {11 + 6 * wide, 14 + 6 * wide}, 0, {Hex(0xffffff)});
            canvas.Ellipse(eye + Vec{f * 3, 0}, {5 + 4 * wide, 11 - 3 * wide}, 0, {Hex(0x2a1a10)});
        }
        for (const float y : {14.f, 24.f})  // whiskers
            canvas.Stroke(
                {head + Vec{side * 30, y}, head + Vec{side * 82, y - 6 + (y - 14) * 0.8f}}, 2,
                {Hex(0x5a3a20), 0.8f});
    }
    canvas.Polygon({head + Vec{f * 8 - 8, 10}, head + Vec{f * 8 + 8, 10}, head + Vec{f * 8, 19}},
                   {Hex(0xff6f8e)});
    if (wide > 0.5f) canvas.Ellipse(head + Vec{f * 8, 34}, {9, 11}, 0, {Hex(0x5a1a2a)});
}

}  // namespace

void PaintCatMeetsCucumber(Canvas& canvas, float t) {
    PaintKitchen(canvas);
    PaintBowl(canvas, {140, kFloor + 10});

    // The cucumber comes in from the right at 0.4-1.2 s and is pulled away at 3.0-3.8 s.
    const float in = EaseInOut(Phase(t, 0.4f, 1.2f)) - EaseInOut(Phase(t, 3.0f, 3.8f));
    PaintCucumber(canvas, 980 - 330 * in);
    // The hand that pushes it, from the edge of the picture.
    const float hand = 980 - 330 * in + 30;
    canvas.Stroke({{hand + 70, kFloor - 70}, {hand + 420, kFloor - 210}}, 44, {Hex(0x3d7bff)});
    canvas.Stroke({{hand, kFloor - 40}, {hand + 80, kFloor - 74}}, 28, {Hex(0xf2c29b)});
    canvas.Ellipse({hand - 4, kFloor - 38}, {34, 26}, 0.3f, {Hex(0xf2c29b)});

    CatMoment cat{330, 0, 1, -1, 0, 0};
    // It eats, nodding, until it turns round at 1.4 s.
    cat.eat = (1 - Phase(t, 1.3f, 1.45f)) * (0.75f + 0.25f * Wave(t, 8)) +
              Phase(t, 3.5f, 3.9f) * (0.75f + 0.25f * Wave(t, 8));
    cat.facing = t >= 1.45f && t < 3.4f ? 1 : -1;
    const float jump = Phase(t, 1.7f, 2.55f);
    cat.fright = Window(t, 1.6f, 3.1f, 0.1f);
    if (t > 1.55f && t < 1.7f) cat.stretch = 0.8f;  // crouches to spring
    if (jump > 0 && jump < 1) {
        cat.lift = 420 * Hop(jump);
        cat.stretch = 1.25f - 0.2f * Hop(jump);
    }
    if (t >= 2.55f && t < 2.8f) cat.stretch = 1 - 0.25f * Hop(Phase(t, 2.55f, 2.8f));  // lands
    PaintCat(canvas, cat);

    if (cat.fright > 0) {
        const float pop = EaseOutBack(Phase(t, 1.55f, 1.8f));
        Caption(canvas, "!!", {cat.x - 150, 380 - cat.lift * 0.6f}, 120 * pop, Hex(0xffd23f));
    }
}

}  // namespace clips
