// A game speedrun: a pixel hero dashes through a blocky level, leaping every gap and grabbing
// the coins, with the faint ghost of the previous best run a step behind.
#include "assets/clips/motion.h"
#include "assets/clips/scenes.h"

namespace clips {

namespace {

constexpr float kPixel = 10;                      // one pixel of the game's art on the clip
constexpr float kGround = 820;                    // the top of the ground
constexpr float kPeriod = 720;                    // the level repeats every so many pixels
constexpr float kSpeed = kPeriod * 2 / kSeconds;  // twice through a period per loop
constexpr float kHeroX = 150;
// Where gaps open in the ground within one period, and where jumps over them begin.
constexpr float kGaps[][2] = {{240, 360}, {540, 600}};
constexpr float kJumpLength = 240, kJumpHeight = 190;
constexpr float kZoom = 1.5f;

// A picture made of big square pixels: each string is a row, each letter a colour.
void PaintSprite(Canvas& canvas, Vec topLeft, const char* const* rows, int count, float alpha) {
    for (int y = 0; y < count; ++y)
        for (int x = 0; rows[y][x]; ++x) {
            Colour colour;
            switch (rows[y][x]) {
                case 'r':
                    colour = Hex(0xfe2c55);
                    break;
                case 'b':
                    colour = Hex(0x3d7bff);
                    break;
                case 's':
                    colour = Hex(0xf6c08f);
                    break;
                case 'k':
                    colour = Hex(0x1b1530);
                    break;
                case 'y':
                    colour = Hex(0xffd23f);
                    break;
                case 'w':
                    colour = Hex(0xffffff);
                    break;
                default:
                    continue;
            }
            canvas.Box(topLeft + Vec{(x + 0.5f) * kPixel, (y + 0.5f) * kPixel},
                       {kPixel / 2, kPixel / 2}, 0, 0, {colour, alpha});
        }
}

// The hero, in one of two running pictures.
void PaintHero(Canvas& canvas, Vec feet, int step, float alpha) {
    static const char* const kRun[2][8] = {
        {"..rrrr..", ".rrrrrr.", ".sskss..", ".ssssss.", "bbrrbb..", "sbbbbbs.", ".bb..bb.",
         "kk....kk"},
        {"..rrrr..", ".rrrrrr.", ".sskss..", ".ssssss.", "..rbbr..", ".sbbbbs.", "..bbbb..",
         "..kkkk.."},
    };
    PaintSprite(canvas, feet - Vec{4 * kPixel, 8 * kPixel}, kRun[step], 8, alpha);
}

// The hero's height above the ground where the level's x is; jumps start before each gap.
float JumpHeight(float x) {
    const float within = std::fmod(x, kPeriod);
    for (const auto& gap : kGaps) {
        const float start = (gap[0] + gap[1]) / 2 - kJumpLength / 2;
        const float k = (within - start) / kJumpLength;
        if (k > 0 && k < 1) return kJumpHeight * Hop(k);
    }
    return 0;
}

bool OverGap(float x) {
    const float within = std::fmod(x, kPeriod);
    for (const auto& gap : kGaps)
        if (within > gap[0] && within < gap[1]) return true;
    return false;
}

}  // namespace

void PaintGameSpeedrun(Canvas& canvas, float t) {
    const float scroll = kSpeed * t;
    canvas.VerticalGradient(Hex(0x5c94fc), Hex(0x9cc4ff), 0, 1080);
    // The level seen close up, its ground near the bottom of the picture.
    canvas.SetView({0, 780 - kGround * kZoom}, kZoom);
    // Far hills and clouds scroll slower, a whole number of times per loop.
    for (int i = -1; i < 4; ++i) {
        const float x = i * 360 - std::fmod(scroll / 4, 360.f);
        canvas.Ellipse({x + 180, kGround + 20}, {170, 200}, 0, {Hex(0x3fbf5a)});
        canvas.Box({x + 60, 420}, {60, 20}, 0, 0, {Hex(0xffffff)});
        canvas.Box({x + 60, 400}, {30, 20}, 0, 0, {Hex(0xffffff)});
    }
    // The ground: brick blocks with gaps, and floating coins over each gap.
    const float offset = std::fmod(scroll, kPeriod);
    for (float x = -offset - kPeriod; x < 480 + kPeriod; x += 2 * kPixel * 3) {
        const float levelX = x + scroll;
        if (OverGap(levelX + kPixel * 3) || levelX + kPixel * 3 < 0) continue;
        for (int row = 0; row < 4; ++row) {
            const Vec centre{x + kPixel * 3, kGround + kPixel * 3 + row * kPixel * 6};
            canvas.Box(centre, {kPixel * 3, kPixel * 3}, 0, 0, {Hex(0xc8642a)});
            canvas.Box(centre, {kPixel * 3 - 3, kPixel * 3 - 3}, 0, 0, {Hex(0xe07a3a)});
            canvas.Box(centre + Vec{0, -kPixel * 2}, {kPixel * 3 - 3, 2}, 0, 0,
                       {Hex(0xffb070), 0.7f});
        }
    }
    const float heroLevelX = kHeroX + scroll;
    for (int n = -1; n < 3; ++n)
        for (const auto& gap : kGaps) {
            const float coinLevelX = n * kPeriod + (gap[0] + gap[1]) / 2;
            const float x = coinLevelX - scroll;
            if (x < -40 || x > 760) continue;
            const float taken = Phase(heroLevelX - coinLevelX, 0, 60);
            if (taken >= 1) continue;
            const Vec at{x, kGround - kJumpHeight - 40 - 60 * taken};
            const float spin = std::abs(Wave(t, 4));
            canvas.Ellipse(at, {4 + 14 * spin, 20}, 0, {Hex(0xffd23f), 1 - taken});
            canvas.Ellipse(at, {2 + 6 * spin, 12}, 0, {Hex(0xfff3a0), 1 - taken});
        }

    // The ghost of the best run, half a second behind, and the hero with speed lines.
    const int step = int(t * 12) % 2;
    const float ghostLevelX = heroLevelX - kSpeed * 0.35f;
    PaintHero(canvas, {kHeroX - kSpeed * 0.35f, kGround - JumpHeight(ghostLevelX)}, 1 - step,
              0.35f);
    const float height = JumpHeight(heroLevelX);
    for (int i = 0; i < 3; ++i)
        canvas.Stroke({{kHeroX - 70 - 30.f * i, kGround - height - 30 - 20.f * i},
                       {kHeroX - 140 - 30.f * i, kGround - height - 30 - 20.f * i}},
                      3, {Hex(0xffffff), 0.7f});
    PaintHero(canvas, {kHeroX, kGround - height}, height > 0 ? 0 : step, 1);
    canvas.ResetView();
}

}  // namespace clips
