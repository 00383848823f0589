// A domino run: two rows of bright dominoes topple one after another, the first row left to
// right, the second back right to left, and then the whole run stands up again as if rewound.
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr int kPerRow = 8;
constexpr float kSpacing = 78, kHeight = 190, kWidth = 36;
constexpr float kRows[] = {520, 930};  // the floor under each row
constexpr float kFallEach = 0.17f;     // seconds between one domino and the next
const Colour kColours[] = {Hex(0xfe2c55), Hex(0xff8a3d), Hex(0xffd23f), Hex(0x5be08a),
                           Hex(0x25c4ee), Hex(0x3d7bff), Hex(0x9b5cff), Hex(0xff4f9a)};

// How far domino i has turned over, 0 standing to 1 resting on the next one.
float Fallen(int i, float t) {
    const float start = 0.3f + i * kFallEach;
    const float fall = EaseIn(Phase(t, start, start + 0.28f));
    // The rewind: all stand up again, the last first, in the last second of the loop.
    const float back = 2 * kPerRow - 1 - i;
    const float rise = EaseInOut(Phase(t, 3.1f + back * 0.035f, 3.35f + back * 0.035f));
    return fall * (1 - rise);
}

void PaintDomino(Canvas& canvas, Vec pivot, float angle, float direction, Colour colour) {
    // Turned about its bottom corner on the side it falls to.
    const Vec centre = pivot + Turned({-direction * kWidth / 2, -kHeight / 2}, angle);
    canvas.Box(centre + Vec{6, 8}, {kWidth / 2, kHeight / 2}, 6, angle,
               Soft(Hex(0x000000), 0.18f, 10));
    canvas.Box(centre, {kWidth / 2, kHeight / 2}, 6, angle, {colour});
    canvas.Box(centre, {kWidth / 2 - 6, 2}, 1, angle, {Hex(0xffffff), 0.8f});
    for (const float y : {-60.f, -30.f, 30.f, 60.f})
        canvas.Circle(centre + Turned({0, y}, angle), 5, {Hex(0xffffff)});
}

}  // namespace

void PaintDominoRun(Canvas& canvas, float t) {
    canvas.VerticalGradient(Hex(0xfdf6e3), Hex(0xf3e3c3), 0, 1080);
    for (const float floor : kRows) {  // two shelves of light wood
        canvas.Box({360, floor + 16}, {340, 16}, 8, 0, {Hex(0xd9a86a)});
        canvas.Box({360, floor + 36}, {330, 6}, 3, 0, {Hex(0xb9844a), 0.6f});
    }
    // A finger gives the first one its push.
    const float push = Hop(Phase(t, 0.05f, 0.45f));
    canvas.Stroke({{-40, kRows[0] - 150}, {30 + 40 * push, kRows[0] - 160}}, 22, {Hex(0xf2c29b)});
    canvas.Circle({34 + 40 * push, kRows[0] - 160}, 22, {Hex(0xf2c29b)});

    const float fullTurn = std::asin(kSpacing / kHeight);
    for (int i = 0; i < 2 * kPerRow; ++i) {
        const int row = i / kPerRow, place = i % kPerRow;
        const float direction = row == 0 ? 1 : -1;
        const float x = row == 0 ? 92 + place * kSpacing : 628 - place * kSpacing;
        // The last of each row has nothing to rest on and falls flat.
        const float most = place == kPerRow - 1 ? kPi / 2 - 0.08f : fullTurn;
        const float angle = direction * most * Fallen(i, t);
        PaintDomino(canvas, {x + direction * kWidth / 2, kRows[row]}, angle, direction,
                    kColours[(i + row * 3) % 8]);
    }
}

}  // namespace clips
