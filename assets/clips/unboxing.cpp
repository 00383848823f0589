// An unboxing: a wrapped present shakes, its lid pops off, a shiny new phone rises out of it
// in a burst of light and confetti, and sinks back as the lid drops on again.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kTable = 820;
const Colour kConfetti[] = {Hex(0xfe2c55), Hex(0x25f4ee), Hex(0xffd23f), Hex(0x5be08a),
                            Hex(0x9b5cff)};

}  // namespace

void PaintUnboxing(Canvas& canvas, float t) {
    canvas.VerticalGradient(Hex(0x2b1d52), Hex(0x6a3a8c), 0, kTable);
    canvas.Box({360, kTable + 130}, {400, 130}, 0, 0, {Hex(0xe8d5c0)});
    canvas.Box({360, kTable + 6}, {400, 6}, 0, 0, {Hex(0xffffff), 0.6f});

    const float open = EaseOutBack(Phase(t, 1.0f, 1.35f)) * (1 - EaseInOut(Phase(t, 3.3f, 3.7f)));
    const float rise = EaseOut(Phase(t, 1.2f, 2.0f)) * (1 - EaseIn(Phase(t, 3.0f, 3.45f)));
    const float shake = t < 1.0f ? 0.06f * Wave(t, 24) * Phase(t, 0.2f, 0.9f) : 0;
    const float glow = Window(t, 1.3f, 3.0f, 0.3f);
    const Vec box{360, kTable - 130};

    // Rays of light from the box while it is open.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6 + t * 0.4f;
        const Vec from = box + Vec{0, -150};
        canvas.Polygon({from, from + Turned({-40, -700}, a), from + Turned({40, -700}, a)},
                       Soft(Hex(0xfff3b0), 0.18f * glow, 20));
    }
    canvas.Circle(box + Vec{0, -170}, 200, Soft(Hex(0xfff3b0), 0.45f * glow, 160));

    // The phone rises out of the box (drawn before the box's front, so it comes out of it).
    const Vec phone = box + Vec{0, -40 - 330 * rise};
    canvas.Box(phone, {78, 150}, 22, 0.05f * Wave(t, 2) * rise, {Hex(0x1b1b22)});
    canvas.Box(phone + Vec{0, 4}, {68, 136}, 16, 0.05f * Wave(t, 2) * rise, {Hex(0x25c4ee)});
    canvas.Circle(phone + Vec{0, -40}, 30, {Hex(0xfe2c55)});
    canvas.Box(phone + Vec{0, 30}, {40, 8}, 4, 0, {Hex(0xffffff), 0.8f});
    canvas.Box(phone + Vec{0, 52}, {28, 8}, 4, 0, {Hex(0xffffff), 0.6f});

    DrawShadow(canvas, box + Vec{0, 132}, 360);
    // The box with its ribbon.
    canvas.Box(box + Vec{0, 10}, {150, 120}, 10, shake, {Hex(0xfe2c55)});
    canvas.Box(box + Vec{0, 10}, {22, 120}, 0, shake, {Hex(0xffd23f)});
    // The lid: lifted, tipped and thrown aside as it opens.
    const Vec lid = box + Vec{180 * open, -118 - 200 * open + 120 * open * open};
    const float lidTurn = shake + 0.9f * open;
    canvas.Box(lid, {166, 30}, 10, lidTurn, {Hex(0xff4f72)});
    canvas.Box(lid, {22, 30}, 0, lidTurn, {Hex(0xffd23f)});
    for (const float side : {-1.f, 1.f})
        canvas.Ellipse(lid + Turned({side * 40, -44}, lidTurn), {44, 24}, lidTurn + side * 0.5f,
                       {Hex(0xffd23f)});

    // Confetti bursting up and falling.
    const float burst = Phase(t, 1.05f, 3.3f);
    if (burst > 0 && burst < 1)
        for (int i = 0; i < 36; ++i) {
            const float angle = -kPi / 2 + (Noise(i) - 0.5f) * 2.2f;
            const float speed = 500 + 500 * Noise(i + 100);
            const float time = burst * 2.3f;
            const Vec at = box + Vec{std::cos(angle) * speed * time * 0.5f,
                                     -150 + std::sin(angle) * speed * time + 380 * time * time};
            canvas.Box(at, {9, 5}, 2, time * 8 + i, {kConfetti[i % 5], 1 - burst * burst});
        }
    for (int i = 0; i < 4; ++i)
        DrawSparkle(canvas, phone + Vec{(i % 2 ? 1.f : -1.f) * (120 + 20.f * i), -100 + 60.f * i},
                    22 * glow * (0.6f + 0.4f * Wave(t, 4, i * 0.25f)), Hex(0xffffff), glow);
}

}  // namespace clips
