// A makeover, before and after: one face, plain and tired on the left of a line that sweeps
// back and forth across it, and glammed up on the right: new hair, make-up, earrings, sparkles.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr Vec kHead{360, 500};
constexpr float kRadius = 190;
constexpr Colour kSkin = Hex(0xf0c09a);

void PaintShoulders(Canvas& canvas, Colour shirt) {
    canvas.Box(kHead + Vec{0, 250}, {50, 80}, 20, 0, {kSkin});
    canvas.Ellipse(kHead + Vec{0, 520}, {330, 240}, 0, {shirt});
}

void PaintBefore(Canvas& canvas) {
    canvas.Fill(Hex(0xb8b4c4));
    // Flat, untidy hair with stray strands.
    canvas.Box(kHead + Vec{0, 40}, {kRadius * 1.08f, kRadius * 1.15f}, kRadius, 0, {Hex(0x6b5a4e)});
    PaintShoulders(canvas, Hex(0x8a8798));
    canvas.Circle(kHead, kRadius, {kSkin});
    canvas.Ellipse(kHead + Vec{0, -kRadius * 0.62f}, {kRadius * 1.02f, kRadius * 0.5f}, 0,
                   {Hex(0x6b5a4e)});
    for (int i = 0; i < 5; ++i)
        canvas.Stroke({kHead + Vec{-120 + i * 60.f, -kRadius * 0.5f},
                       kHead + Vec{-100 + i * 50.f, -kRadius * 0.15f - 20 * Noise(i)}},
                      6, {Hex(0x6b5a4e)});
    // Tired eyes, half shut, with shadows under them, and a flat mouth.
    for (const float side : {-1.f, 1.f}) {
        const Vec eye = kHead + Vec{side * 70, 0};
        canvas.Ellipse(eye + Vec{0, 30}, {40, 10}, 0, {Hex(0xc89a80), 0.7f});
        canvas.Ellipse(eye, {30, 12}, 0, {Hex(0xffffff)});
        canvas.Circle(eye + Vec{0, 4}, 10, {Hex(0x3a2a20)});
        canvas.Stroke({eye + Vec{-34, -4}, eye + Vec{34, -4}}, 5, {Hex(0xd9a888)});
    }
    canvas.Stroke({kHead + Vec{-50, 95}, kHead + Vec{50, 95}}, 6, {Hex(0x9a5a4a)});
}

void PaintAfter(Canvas& canvas, float t) {
    canvas.Fill(Hex(0xffd1e3));
    for (int i = 0; i < 8; ++i)  // soft studio lights
        canvas.Circle({90.f * i, 120 + 80 * Noise(i)}, 50, Soft(Hex(0xffffff), 0.5f, 50));
    // Big glossy pink hair.
    const Colour hair = Hex(0xff4f9a);
    canvas.Box(kHead + Vec{0, 70}, {kRadius * 1.35f, kRadius * 1.3f}, kRadius * 1.2f, 0, {hair});
    PaintShoulders(canvas, Hex(0x1b1530));
    canvas.Circle(kHead, kRadius, {kSkin});
    canvas.Ellipse(kHead + Vec{-60, -kRadius * 0.7f}, {kRadius * 0.9f, kRadius * 0.45f}, -0.35f,
                   {hair});
    canvas.Ellipse(kHead + Vec{80, -kRadius * 0.75f}, {kRadius * 0.7f, kRadius * 0.35f}, 0.3f,
                   {hair});
    canvas.Stroke({kHead + Vec{-150, -150}, kHead + Vec{-60, -190}}, 8, {Hex(0xffffff), 0.6f});
    for (const float side : {-1.f, 1.f}) {
        const Vec eye = kHead + Vec{side * 70, 0};
        canvas.Ellipse(eye + Vec{0, -14}, {44, 26}, 0, Soft(Hex(0x9b5cff), 0.7f, 12));  // shadow
        canvas.Ellipse(eye, {30, 22}, 0, {Hex(0xffffff)});
        canvas.Circle(eye + Vec{0, 2}, 15, {Hex(0x2a7a5a)});
        canvas.Circle(eye + Vec{0, 2}, 8, {Hex(0x1b1530)});
        canvas.Circle(eye + Vec{-5, -4}, 4, {Hex(0xffffff)});
        for (int i = 0; i < 4; ++i) {  // lashes
            const Vec root = eye + Vec{(-20 + i * 14.f) * side, -20};
            canvas.Stroke({root, root + Vec{side * (8 + i * 3.f), -16}}, 3, {Hex(0x1b1530)});
        }
        canvas.Circle(eye + Vec{side * 30, 70}, 34, Soft(Hex(0xff6f8e), 0.45f, 24));  // blush
        // Gold earrings that swing.
        const Vec ear = kHead + Vec{side * (kRadius - 6), 40};
        const Vec drop = ear + Vec{10 * Wave(t, 2, side * 0.1f), 50};
        canvas.Stroke({ear, drop}, 3, {Hex(0xffd23f)});
        canvas.Ring(drop + Vec{0, 18}, 18, 7, {Hex(0xffd23f)});
    }
    // Red lips in a smile.
    canvas.Ellipse(kHead + Vec{0, 100}, {58, 24}, 0, {Hex(0xe0143c)});
    canvas.Ellipse(kHead + Vec{0, 92}, {48, 10}, 0, {kSkin});
    canvas.Ellipse(kHead + Vec{-18, 108}, {14, 5}, 0, {Hex(0xff8aa0)});
    for (int i = 0; i < 6; ++i) {
        const Vec at{100 + 520 * Noise(i + 20), 150 + 700 * Noise(i + 40)};
        DrawSparkle(canvas, at, 24 * (0.5f + 0.5f * Wave(t, 4, Noise(i))), Hex(0xffffff));
    }
}

}  // namespace

void PaintMakeover(Canvas& canvas, float t) {
    // The dividing line sweeps from left to right and back once a loop.
    const float line = 360 + 250 * Wave(t, 1, 0.75f);
    PaintBefore(canvas);
    canvas.ClipColumns(int(line), canvas.width() - 1);
    PaintAfter(canvas, t);
    canvas.Unclip();
    canvas.Box({line, 540}, {5, 560}, 0, 0, {Hex(0xffffff)});
    canvas.Circle({line, 540}, 40, {Hex(0xffffff)});
    for (const float side : {-1.f, 1.f})
        canvas.Polygon({{line + side * 12, 524}, {line + side * 30, 540}, {line + side * 12, 556}},
                       {Hex(0xfe2c55)});
}

}  // namespace clips
