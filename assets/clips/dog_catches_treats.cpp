// A dog in the garden waits, tail wagging; a treat is tossed in from one side, the dog leaps,
// snaps it out of the air and lands chewing happily; then a second from the other side.
#include "assets/clips/figures.h"
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kGround = 860;
constexpr Colour kCoat = Hex(0xc7884a), kPatch = Hex(0xf3dcc0), kEar = Hex(0x7a4a26);

void PaintGarden(Canvas& canvas) {
    canvas.VerticalGradient(Hex(0x8fd8ff), Hex(0xe6f7ff), 0, 640);
    canvas.Box({360, 860}, {400, 230}, 0, 0, {Hex(0x6fcf5a)});
    canvas.Box({360, 640}, {400, 30}, 0, 0, {Hex(0x57b84a)});
    // A fence behind the lawn.
    for (int i = 0; i < 9; ++i) {
        const float x = 20 + i * 85.f;
        canvas.Polygon({{x - 28, 640}, {x - 28, 500}, {x, 470}, {x + 28, 500}, {x + 28, 640}},
                       {Hex(0xffffff)});
    }
    canvas.Box({360, 540}, {400, 10}, 2, 0, {Hex(0xe2e6ee)});
    canvas.Circle({120, 140}, 55, Soft(Hex(0xfff2a8), 1, 6));
    for (int i = 0; i < 14; ++i)  // flowers in the grass
        canvas.Circle({30 + 53.f * i, 700 + 40 * Noise(i)}, 8,
                      {i % 3 ? Hex(0xffd23f) : Hex(0xfe2c55)});
}

void PaintBone(Canvas& canvas, Vec at, float angle) {
    const Vec along = Turned({26, 0}, angle), across = Turned({0, 10}, angle);
    canvas.Stroke({at - along, at + along}, 10, {Hex(0xfff4e0)});
    for (const Vec& end : {at - along, at + along})
        for (const float side : {-1.f, 1.f})
            canvas.Circle(end + across * side, 11, {Hex(0xfff4e0)});
}

struct DogMoment {
    float x, lift, stretch, mouth, tail, look;
};

void PaintDog(Canvas& canvas, const DogMoment& dog) {
    const Vec base{dog.x, kGround - dog.lift};
    DrawShadow(canvas, {dog.x, kGround + 4}, 240 * (1 - dog.lift / 800));
    auto at = [&](float x, float y) { return base + Vec{x, y * dog.stretch}; };
    // Tail behind, wagging.
    canvas.Stroke({at(60, -110), at(110 + 20 * dog.tail, -170), at(100 + 40 * dog.tail, -230)}, 14,
                  {kCoat});
    // Sitting body, hind paws and front legs.
    canvas.Ellipse(at(0, -120), {95, 110}, 0, {kCoat});
    canvas.Ellipse(at(0, -105), {55, 80}, 0, {kPatch});
    for (const float side : {-1.f, 1.f}) {
        canvas.Ellipse(at(side * 85, -30), {42, 30}, 0, {kCoat});
        canvas.Stroke({at(side * 38, -120), at(side * 42, -20)}, 20, {kCoat});
        canvas.Ellipse(at(side * 44, -12), {28, 15}, 0, {kPatch});
    }
    // The head, tipped up towards the treat.
    const Vec head = at(dog.look * 20, -270);
    for (const float side : {-1.f, 1.f})
        canvas.Ellipse(head + Vec{side * 78, 20 - 30 * dog.mouth}, {30, 62},
                       side * (0.3f + 0.4f * dog.mouth), {kEar});
    canvas.Circle(head, 80, {kCoat});
    canvas.Ellipse(head + Vec{-30, -20}, {30, 34}, 0, {kPatch});
    const Vec snout = head + Vec{dog.look * 10, 38};
    canvas.Ellipse(snout, {50, 36}, 0, {kPatch});
    canvas.Ellipse(snout + Vec{0, -16}, {18, 13}, 0, {Hex(0x2a1a14)});
    if (dog.mouth > 0.05f) {
        canvas.Ellipse(snout + Vec{0, 22}, {30, 30 * dog.mouth}, 0, {Hex(0x5a1a2a)});
        canvas.Ellipse(snout + Vec{0, 22 + 20 * dog.mouth}, {18, 12 * dog.mouth}, 0,
                       {Hex(0xff6f8e)});
    } else {
        canvas.Stroke({snout + Vec{-24, 8}, snout + Vec{0, 16}, snout + Vec{24, 8}}, 4,
                      {Hex(0x2a1a14)});
        canvas.Ellipse(snout + Vec{8, 30}, {14, 18}, 0, {Hex(0xff6f8e)});  // tongue out
    }
    for (const float side : {-1.f, 1.f}) {
        const Vec eye = head + Vec{side * 30 + dog.look * 6, -14};
        canvas.Circle(eye, 13, {Hex(0x2a1a14)});
        canvas.Circle(eye + Vec{-4, -5}, 4.5f, {Hex(0xffffff)});
    }
}

}  // namespace

void PaintDogCatchesTreats(Canvas& canvas, float t) {
    PaintGarden(canvas);
    // Two tosses, one from each side: each flies 0.2-1.0 s of its half and is caught at the top.
    const float half = std::fmod(t, 2.f);
    const float from = t < 2 ? 1.f : -1.f;
    const float flight = Phase(half, 0.2f, 1.0f);
    const float jump = Phase(half, 0.65f, 1.35f);
    // The dog and its treats drawn larger, standing on the lawn near the bottom.
    canvas.SetView(Vec{360, 980} - Vec{360, kGround} * 1.35f, 1.35f);
    DogMoment dog{360, 0, 1, 0, Wave(t, 8), 0};
    if (jump > 0 && jump < 1) {
        dog.lift = 260 * Hop(jump);
        dog.stretch = 1.1f;
    }
    if (half > 0.55f && half < 0.65f) dog.stretch = 0.88f;  // gathers itself
    dog.mouth = Window(half, 0.75f, 0.95f, 0.1f);
    dog.look = from * 0.7f * (1 - flight) * (flight > 0);
    // Chews after landing.
    if (half > 1.35f && half < 1.9f) dog.mouth = 0.25f + 0.2f * Wave(t, 16);
    PaintDog(canvas, dog);

    if (flight < 1) {
        // From the hand at the side to the dog's mouth at the top of its leap.
        const Vec start{360 + from * 330, 560};
        const Vec mouth{360, kGround - 260 * Hop(0.5f) - 230};
        const Vec at = Mix(start, mouth, flight) + Vec{0, -260 * Hop(flight)};
        if (flight > 0) PaintBone(canvas, at, flight * 9);
    }
    if (half > 0.95f && half < 1.6f)  // the treat in its mouth
        PaintBone(canvas, {360, kGround - dog.lift - 212 * dog.stretch}, 0);
    canvas.ResetView();
}

}  // namespace clips
