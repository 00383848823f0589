// A magic trick on a stage: the magician's wand taps a top hat, sparks fly, and a rabbit pops
// out of the hat, looks round and waves its ears, then ducks back in.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kTable = 760;
constexpr Vec kHat{360, kTable - 10};  // the middle of the hat's brim

void PaintStage(Canvas& canvas, float t) {
    canvas.VerticalGradient(Hex(0x3a0a1e), Hex(0x7a1430), 0, 1080);
    // Curtains in folds on both sides and a spotlight on the table.
    for (int i = 0; i < 5; ++i)
        for (const float side : {-1.f, 1.f})
            canvas.Box({360 + side * (330 - i * 34.f), 420}, {22, 440}, 22, 0,
                       {i % 2 ? Hex(0xa3173a) : Hex(0xc21e48)});
    canvas.Ellipse({360, 560}, {260, 420}, 0, Soft(Hex(0xfff3b0), 0.22f + 0.04f * Wave(t, 2), 120));
    // The table with its cloth.
    canvas.Box({360, kTable + 160}, {240, 160}, 10, 0, {Hex(0x1b1530)});
    canvas.Box({360, kTable + 12}, {260, 14}, 6, 0, {Hex(0xffd23f)});
    canvas.Box({360, kTable + 60}, {250, 34}, 4, 0, {Hex(0x2a1f48)});
    for (int i = 0; i < 5; ++i)
        DrawSparkle(canvas, {200 + 80.f * i, kTable + 60}, 8, Hex(0xffd23f));
}

void PaintRabbit(Canvas& canvas, Vec head, float ears, float look) {
    for (const float side : {-1.f, 1.f}) {
        const float tip = side * (0.15f + 0.25f * ears);
        canvas.Ellipse(head + Turned({0, -110}, tip) + Vec{side * 30, 0}, {26, 80}, tip,
                       {Hex(0xffffff)});
        canvas.Ellipse(head + Turned({0, -110}, tip) + Vec{side * 30, 6}, {12, 60}, tip,
                       {Hex(0xffb3c6)});
    }
    canvas.Circle(head, 78, {Hex(0xffffff)});
    for (const float side : {-1.f, 1.f}) {
        const Vec eye = head + Vec{side * 30 + look * 8, -10};
        canvas.Circle(eye, 13, {Hex(0x2a1a2e)});
        canvas.Circle(eye + Vec{-4, -5}, 4.5f, {Hex(0xffffff)});
        canvas.Circle(head + Vec{side * 48, 24}, 14, Soft(Hex(0xff9db0), 0.6f, 10));
        for (const float y : {18.f, 30.f})
            canvas.Stroke({head + Vec{side * 22, y + 8}, head + Vec{side * 80, y}}, 2,
                          {Hex(0xb0a8b8)});
    }
    canvas.Ellipse(head + Vec{look * 6, 18}, {11, 8}, 0, {Hex(0xff6f8e)});
    canvas.Box(head + Vec{look * 6, 40}, {10, 9}, 3, 0, {Hex(0xffffff)});
    canvas.Stroke({head + Vec{look * 6, 40}, head + Vec{look * 6, 49}}, 1.2f, {Hex(0xb0a8b8)});
}

}  // namespace

void PaintMagicTrick(Canvas& canvas, float t) {
    PaintStage(canvas, t);
    const float tap = Hop(Phase(t, 0.5f, 0.8f)) + Hop(Phase(t, 0.8f, 1.1f));
    const float out = EaseOutBack(Phase(t, 1.15f, 1.6f)) * (1 - EaseIn(Phase(t, 3.2f, 3.6f)));

    // The hat: the dark opening, the rabbit rising out of it, then the hat's body in front,
    // which hides whatever of the rabbit is still inside.
    const Vec top = kHat + Vec{0, -230};
    canvas.Ellipse(top, {110, 26}, 0, {Hex(0x2a2230)});
    if (out > 0)
        PaintRabbit(canvas, top + Vec{0, 90 - 190 * out}, Wave(t, 4) * Phase(t, 1.6f, 2.0f),
                    Wave(t, 1, 0.2f));
    canvas.Box(kHat + Vec{0, -115}, {110, 115}, 6, 0, {Hex(0x141018)});
    canvas.Box(kHat + Vec{0, -50}, {111, 18}, 0, 0, {Hex(0xfe2c55)});
    std::vector<Vec> rim;
    for (int i = 0; i <= 16; ++i)
        rim.push_back(top + Vec{110 * std::cos(kPi * i / 16), 26 * std::sin(kPi * i / 16)});
    canvas.Stroke(rim, 5, {Hex(0x3a3240)});
    canvas.Ellipse(kHat, {170, 26}, 0, {Hex(0x141018)});

    // The magician's sleeve and white-gloved hand with the wand, from the right.
    const Vec hand{560, 330 + 40 * tap};
    const float wand = -0.6f - 0.35f * tap;
    canvas.Stroke({hand + Vec{40, -10}, {800, 200}}, 46, {Hex(0x1b1530)});
    canvas.Box({hand.x + 44, hand.y - 8}, {16, 36}, 8, -0.9f, {Hex(0xffffff)});
    const Vec tip = hand + Turned({-230, 0}, wand);
    canvas.Stroke({hand, tip}, 9, {Hex(0x141018)});
    canvas.Stroke({tip, hand + Turned({-200, 0}, wand)}, 10, {Hex(0xffffff)});
    canvas.Circle(hand, 30, {Hex(0xffffff)});

    // Sparks from the wand's taps and when the rabbit appears.
    const float burst = std::max(Phase(t, 0.8f, 1.5f), 0.f);
    if (burst > 0 && burst < 1)
        for (int i = 0; i < 14; ++i) {
            const float a = i * 2 * kPi / 14;
            const Vec at = top + Vec{std::cos(a), std::sin(a) * 0.6f} * (60 + 260 * EaseOut(burst));
            DrawSparkle(canvas, at, 20 * (1 - burst), i % 2 ? Hex(0xffd23f) : Hex(0xffffff));
        }
}

}  // namespace clips
