/*
 * Checks which texture the sprite cache hands out for a name, a tint and a size, and what that
 * texture looks like when drawn. The fixture writes a one-colour PNG into a temporary assets
 * folder, and Drawn copies a texture onto a small surface to read its colour back. Comparing
 * texture pointers shows whether something was reused or made anew. Copies at a drawn size depend
 * on frames, so those tests call EndFrame to mark where each frame stops.
 */
#include "platform/sdl/sprite_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <utility>

#include "platform/sdl/png_writer.h"
#include "tests/platform/sdl/sdl_test_renderer.h"
#include "tests/support/temp_folder.h"

namespace {

// A sprite of one colour in a fresh assets folder, drawn into a plain surface.
class SpriteCacheTest : public ::testing::Test {
protected:
    // The cache is built before the sprite's file exists, so these tests need it to read the file
    // only when the sprite is asked for.
    SpriteCacheTest() : sprites(target.renderer, folder.path()) {
        std::filesystem::create_directories(folder.path() + "/sprites");
        RgbImage square{8, 8, {}};
        for (int i = 0; i < 64; ++i)
            square.pixels.insert(square.pixels.end(), {200, 100, 50});
        EXPECT_EQ(WritePng(square, sprites.FileOf("square")), "");
    }
    // The colour a texture shows when copied over the whole surface.
    SDL_Color Drawn(SDL_Texture* texture) {
        // With no source or target rectangle the copy is stretched over the whole surface. The
        // sprite has one colour, so the first pixel speaks for all of it.
        SDL_RenderCopy(target.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(target.renderer);
        SDL_Color c{};
        SDL_GetRGBA(*static_cast<const uint32_t*>(target.surface->pixels), target.surface->format,
                    &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    // The cache is built from the folder's path and the target's renderer, so both must come
    // before it and outlive it.
    TempFolder folder;
    SurfaceRenderer target{16, 16};
    SpriteCache sprites;
};

TEST_F(SpriteCacheTest, ATintedSpriteShowsItsColoursMultipliedByTheTint) {
    const struct {
        SDL_Color tint;
        SDL_Color expected;
    } cases[] = {
        {{255, 255, 255, 255}, {200, 100, 50, 255}},
        {{128, 255, 64, 255}, {100, 100, 12, 255}},
        {{0, 0, 0, 255}, {0, 0, 0, 255}},
        {{255, 0, 255, 90}, {200, 0, 50, 255}},  // the alpha is the drawing's, not the tint's
    };
    for (const auto& c : cases) {
        SDL_Texture* texture = sprites.Get("square", c.tint);
        ASSERT_NE(texture, nullptr);
        const SDL_Color seen = Drawn(texture);
        // Each channel is multiplied and divided by 255: for the second tint, red is 200 * 128 /
        // 255 = 100 and blue is 50 * 64 / 255 = 12. A difference of 1 is allowed for rounding.
        for (auto [a, b] :
             {std::pair{seen.r, c.expected.r}, {seen.g, c.expected.g}, {seen.b, c.expected.b}})
            EXPECT_LE(std::abs(int(a) - int(b)), 1)
                << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b);
    }
    // A white tint changes nothing, so it shares the untinted texture instead of getting a copy.
    EXPECT_EQ(sprites.Get("square", {255, 255, 255, 255}), sprites.Get("square"));
    EXPECT_EQ(sprites.Get("square", {10, 20, 30, 255}), sprites.Get("square", {10, 20, 30, 40}))
        << "made once per colour";
}

TEST_F(SpriteCacheTest, MoreTintsThanAreKeptStillDrawRightAndAMissingSpriteHasNone) {
    for (int i = 0; i < 100; ++i) {
        SDL_Texture* texture = sprites.Get("square", {uint8_t(i), 255, 255, 255});
        ASSERT_NE(texture, nullptr) << i;
        // Each texture is drawn right after it is fetched, before a later tint can push it out.
        // The last one expects red near 200 * 99 / 255 = 77.
        EXPECT_NEAR(Drawn(texture).r, 200 * i / 255, 1) << i;
    }
    EXPECT_EQ(sprites.Get("no-such-sprite", {1, 2, 3, 255}), nullptr);
}

// The size a texture is, or 0 x 0 for none.
std::pair<int, int> SizeOf(SDL_Texture* texture) {
    // The zeros stay when there is no texture to ask.
    int w = 0, h = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {w, h};
}

TEST_F(SpriteCacheTest, ASpriteDrawnAtOneSizeTwoFramesRunningIsKeptAtThatSizeWhileDrawn) {
    const SDL_Color white{255, 255, 255, 255}, tint{128, 255, 64, 255};
    // Each round must leave no sized copies behind, since the next one starts from a first frame
    // again.
    for (const SDL_Color colour : {white, tint}) {
        SDL_Texture* own = sprites.Get("square", colour);
        EXPECT_EQ(sprites.Get("square", colour, 8, 8), own) << "at its own size it is itself";
        EXPECT_EQ(sprites.Get("square", colour, 16, 12), own) << "the first frame draws it scaled";
        sprites.EndFrame();
        // The same size in a second frame running is what earns the sprite its own copy.
        SDL_Texture* sized = sprites.Get("square", colour, 16, 12);
        ASSERT_NE(sized, own);
        EXPECT_EQ(SizeOf(sized), std::pair(16, 12));
        const SDL_Color seen = Drawn(sized), expected = Drawn(own);
        // Scaling a flat colour leaves it unchanged, so the colours must match exactly here.
        EXPECT_EQ(std::tuple(seen.r, seen.g, seen.b),
                  std::tuple(expected.r, expected.g, expected.b));
        sprites.EndFrame();
        EXPECT_EQ(sprites.Get("square", colour, 16, 12), sized) << "made once";
        // This ends a frame that did draw the copy, so the copy outlives it. Only the next, idle
        // frame lets it go.
        sprites.EndFrame();
        sprites.EndFrame();  // a frame that did not draw it
        EXPECT_EQ(sprites.sizedCount(), 0u);
    }
}

TEST_F(SpriteCacheTest, ASpriteThatChangesSizeEveryFrameMakesNoCopies) {
    SDL_Texture* own = sprites.Get("square", {255, 255, 255, 255});
    for (int frame = 0; frame < 10; ++frame) {
        // The sizes run from 9 to 18, so no frame repeats the one before it and the sprite's own
        // texture is returned each time.
        EXPECT_EQ(sprites.Get("square", {255, 255, 255, 255}, 9 + frame, 9 + frame), own);
        sprites.EndFrame();
        EXPECT_LE(sprites.sizedCount(), 1u) << "only the size drawn last is remembered";
    }
}

}  // namespace
