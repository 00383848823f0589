/*
 * Paints shapes through the painter onto a software surface and compares single pixels with the
 * colours that blending should give. The fixture clears the surface to a known background, a test
 * calls Fill, and At reads pixels back from the surface's memory. Blended works out the expected
 * colour over that same background, so it holds only for one coat of paint since the last Clear.
 * ExpectNear allows for small rounding differences.
 */
#include "platform/sdl/shape_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/sdl/sdl_test_renderer.h"

namespace {

constexpr SDL_Color kBackground{40, 120, 200, 255};

// Shapes painted on a plain background, read back pixel by pixel.
class ShapePainterTest : public ::testing::Test {
protected:
    // The surface is larger than the shapes painted on it, which leaves background on every side
    // to check for spills.
    ShapePainterTest() : target(700, 400), painter(target.renderer) { Clear(); }

    void Clear() {
        SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_NONE);
        // The draw colour is state kept by the renderer, so it is set again before each clear.
        SDL_SetRenderDrawColor(target.renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(target.renderer);
    }
    SDL_Color At(int x, int y) {
        // SDL may queue drawing commands, and without the flush the surface could still hold the
        // old pixels.
        SDL_RenderFlush(target.renderer);
        // The pitch is a row's length in bytes, so the row is found with byte arithmetic before
        // the pixels are indexed as 32-bit values.
        const auto* row =
            static_cast<const uint8_t*>(target.surface->pixels) + y * target.surface->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], target.surface->format, &c.r, &c.g,
                    &c.b, &c.a);
        return c;
    }
    // SDL's own blend of the colour over the background.
    static SDL_Color Blended(SDL_Color c) {
        // Integer division rounds down: black at alpha 89 over the background's red gives 40 * 166
        // / 255 = 26.
        const auto mix = [&](int over, int under) {
            return (over * c.a + under * (255 - c.a)) / 255;
        };
        return {uint8_t(mix(c.r, kBackground.r)), uint8_t(mix(c.g, kBackground.g)),
                uint8_t(mix(c.b, kBackground.b)), 255};
    }
    // Each channel may be off by 2, and alpha is not compared.
    static void ExpectNear(SDL_Color seen, SDL_Color expected, const char* where) {
        for (auto [a, b] :
             {std::pair{seen.r, expected.r}, {seen.g, expected.g}, {seen.b, expected.b}})
            EXPECT_LE(std::abs(int(a) - int(b)), 2)
                << where << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b)
                << " against " << int(expected.r) << "," << int(expected.g) << ","
                << int(expected.b);
    }

    // The painter takes its renderer from the target, so the target must be declared first.
    SurfaceRenderer target;
    ShapePainter painter;
};

TEST_F(ShapePainterTest, ASeeThroughFillWiderThanItsTileBlendsEveryPixelAndStopsAtItsEdges) {
    const SDL_Color shade{0, 0, 0, 89};
    // The rectangle covers x from 10 to 609 and y from 20 to 319, so the points below sit on its
    // outermost pixels and one pixel beyond them. A pixel painted twice where tiles meet would
    // come out too dark.
    painter.Fill({10, 20, 600, 300}, shade, 0);
    const struct {
        int x, y;
        bool inside;
        const char* where;
    } points[] = {
        {10, 20, true, "the first corner"},
        {609, 319, true, "the last corner"},
        {300, 200, true, "past the first tile"},
        {9, 20, false, "left of it"},
        {610, 100, false, "right of it"},
        {300, 320, false, "below it"},
        {300, 19, false, "above it"},
    };
    for (const auto& p : points)
        ExpectNear(At(p.x, p.y), p.inside ? Blended(shade) : kBackground, p.where);
}

TEST_F(ShapePainterTest, ASeeThroughFillKeepsToTheClipRectangle) {
    const SDL_Rect clip{0, 0, 100, 100};
    SDL_RenderSetClipRect(target.renderer, &clip);
    painter.Fill({50, 50, 400, 300}, {255, 0, 0, 128}, 0);
    // Both points lie within the filled rectangle, so only the clip can account for the difference
    // between them.
    ExpectNear(At(60, 60), Blended({255, 0, 0, 128}), "inside the clip");
    ExpectNear(At(150, 60), kBackground, "outside the clip");
}

TEST_F(ShapePainterTest, RoundedCornersComeInTheShapesColourAtItsOpacity) {
    const SDL_Color colour{250, 200, 20, 160};
    painter.Fill({100, 100, 300, 200}, colour, 40);
    // The first corner's circle has its centre near (140, 140) and a radius of 40. The tip is
    // about 57 away from it and stays bare, while (115, 115) is about 35 away and is painted.
    ExpectNear(At(100, 100), kBackground, "the corner's tip, outside the circle");
    ExpectNear(At(115, 115), Blended(colour), "inside the corner's circle");
    ExpectNear(At(250, 200), Blended(colour), "the body");
    ExpectNear(At(399, 299), kBackground, "the last corner's tip");
}

TEST_F(ShapePainterTest, ShapesInMoreColoursThanAreKeptStillShowTheirOwn) {
    for (int i = 0; i < 100; ++i) {
        // Red grows by 2 each round, so no colour comes twice. Opaque and half see-through fills
        // alternate, and every third shape has square corners.
        const SDL_Color colour{uint8_t(i * 2), uint8_t(255 - i), 7, uint8_t(i % 2 ? 255 : 128)};
        Clear();
        painter.Fill({0, 0, 300, 300}, colour, i % 3 ? 20 : 0);
        ExpectNear(At(150, 150), Blended(colour), "the middle");
        // Stops at the first wrong colour instead of reporting up to a hundred of them.
        if (HasFailure()) break;
    }
}

}  // namespace
