// A travel vlog on the road: a camper van drives along the coast at sunset past palm trees,
// with the sea and the mountains sliding by at their own speeds and birds overhead.
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kHorizon = 560;
constexpr float kRoad = 880;

// The offset of a layer that moves `distance` pixels per loop and repeats every `period`.
float Slide(float t, float distance, float period) {
    return std::fmod(distance * t / kSeconds, period);
}

void PaintSky(Canvas& canvas, float t) {
    canvas.VerticalGradient(Hex(0x3b2a7a), Hex(0xff9a5a), 0, kHorizon);
    canvas.Circle({470, kHorizon - 90}, 110, Soft(Hex(0xffe08a), 1, 4));
    canvas.Circle({470, kHorizon - 90}, 220, Soft(Hex(0xffc070), 0.35f, 200));
    for (int i = 0; i < 3; ++i) {  // birds, flapping
        const Vec at{140 + 110.f * i + 30 * Wave(t, 1, i * 0.3f), 200 + 40.f * i};
        const float flap = 18 * Wave(t, 8, i * 0.3f);
        canvas.Stroke({at + Vec{-22, -flap}, at, at + Vec{22, -flap}}, 3, {Hex(0x2a1a40)});
    }
}

void PaintMountains(Canvas& canvas, float t) {
    const float x0 = -Slide(t, 360, 360);
    std::vector<Vec> outline{{-10, kHorizon}};
    // Peaks and dips every 90 pixels, repeating every 360 as the layer slides.
    const float heights[] = {200, 70, 140, 60};
    for (int k = 0; x0 - 360 + k * 90 < 1100; ++k)
        outline.push_back({x0 - 360 + k * 90, kHorizon - heights[k % 4]});
    outline.push_back({1100, kHorizon});
    canvas.Polygon(outline, {Hex(0x6a3a8c)});
}

void PaintSea(Canvas& canvas, float t) {
    canvas.Box({360, kHorizon + 120}, {400, 120}, 0, 0, {Hex(0x2a4a9a)});
    for (int i = 0; i < 12; ++i) {  // the sun's glitter on the water, drifting
        const float x = 470 - 60 + 120 * Noise(i) + 10 * Wave(t, 2, Noise(i + 9));
        canvas.Box({x, kHorizon + 14 + i * 16.f}, {30 - i * 1.5f, 2.5f}, 2, 0,
                   {Hex(0xffd08a), 0.8f});
    }
    canvas.Box({360, kHorizon + 230}, {400, 30}, 0, 0, {Hex(0xf2c98a)});  // the beach
}

void PaintPalm(Canvas& canvas, Vec foot, float t) {
    std::vector<Vec> trunk;
    for (int i = 0; i <= 6; ++i)
        trunk.push_back(foot + Vec{18 * std::sin(i * 0.35f), -45.f * i});
    canvas.Stroke(trunk, 12, {Hex(0x6b3f2a)});
    const Vec crown = trunk.back();
    for (int i = 0; i < 6; ++i) {
        const float a = -kPi / 2 + (i - 2.5f) * 0.55f + 0.05f * Wave(t, 2);
        const Vec tip = crown + Vec{std::cos(a), std::sin(a) + 0.9f} * 130;
        canvas.Stroke({crown, Mix(crown, tip, 0.5f) + Vec{0, -30}, tip}, 12, {Hex(0x1f6b4a)});
    }
    canvas.Circle(crown + Vec{8, 10}, 14, {Hex(0x5a3a20)});
}

void PaintVan(Canvas& canvas, Vec at, float t) {
    const float bounce = 3 * std::abs(Wave(t, 8));
    const Vec body = at + Vec{0, -110 - bounce};
    canvas.Ellipse(at + Vec{0, 4}, {190, 14}, 0, Soft(Hex(0x000000), 0.3f, 14));
    canvas.Box(body, {170, 70}, 30, 0, {Hex(0x25c4ee)});
    canvas.Box(body + Vec{0, -50}, {170, 22}, 22, 0, {Hex(0xffffff)});
    canvas.Box(body + Vec{0, 30}, {170, 10}, 0, 0, {Hex(0xffffff)});
    canvas.Box(body + Vec{-40, -10}, {90, 28}, 8, 0, {Hex(0x1b1530)});
    canvas.Box(body + Vec{110, -10}, {44, 28}, 8, 0, {Hex(0x9be7ff)});
    canvas.Box(body + Vec{-20, -96}, {110, 10}, 4, 0, {Hex(0x3a3240)});  // roof rack
    canvas.Box(body + Vec{-30, -120}, {70, 16}, 8, 0, {Hex(0xffd23f)});  // a surfboard
    canvas.Circle(body + Vec{168, 24}, 12, {Hex(0xfff3a0)});
    for (const float x : {-100.f, 100.f}) {
        const Vec wheel = at + Vec{x, -34};
        canvas.Circle(wheel, 36, {Hex(0x1b1530)});
        canvas.Circle(wheel, 16, {Hex(0xc0c6d0)});
        const float turn = -t * 2 * kPi * 3;
        canvas.Stroke({wheel + Turned({-14, 0}, turn), wheel + Turned({14, 0}, turn)}, 3,
                      {Hex(0x1b1530)});
    }
}

}  // namespace

void PaintRoadTrip(Canvas& canvas, float t) {
    PaintSky(canvas, t);
    PaintMountains(canvas, t);
    PaintSea(canvas, t);
    // Palms close to the road slide by fastest.
    const float palms = Slide(t, 1440, 360);
    for (int i = -1; i < 4; ++i)
        PaintPalm(canvas, {i * 360 + 320 - palms, kRoad - 70}, t);
    canvas.Box({360, kRoad + 100}, {400, 100}, 0, 0, {Hex(0x3a3240)});
    canvas.Box({360, kRoad + 200}, {400, 10}, 0, 0, {Hex(0x2a2230)});
    const float dashes = Slide(t, 1440, 160);
    for (int i = -1; i < 7; ++i)
        canvas.Box({i * 160 + 80 - dashes, kRoad + 100}, {40, 6}, 3, 0, {Hex(0xffd23f)});
    PaintVan(canvas, {330, kRoad + 60}, t);
}

}  // namespace clips
