#include "platform/sdl/picture_textures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/video.h"
#include "tests/sdl/sdl_test_renderer.h"

namespace {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// One frame: the target shows a picture of this size (a new one when it differs from the one
// before) and is drawn at that size.
struct Step {
    Size picture;
    Size drawn;
    bool scaled;  // scaled on the frame loop in this frame
    Size asked;   // what the decoder is asked for afterwards (0 x 0: nothing yet)
};

struct SizeCase {
    const char* name;
    std::vector<Step> steps;
};

class PictureTexturesSizes : public ::testing::TestWithParam<SizeCase> {
protected:
    // A grey picture of this size from a decoder that listens for its drawn size.
    void Show(Size size) {
        const size_t chroma = size_t((size.width + 1) / 2) * ((size.height + 1) / 2);
        Picture picture{size.width, size.height,
                        std::vector<uint8_t>(size_t(size.width) * size.height + 2 * chroma, 128),
                        drawnSize};
        target.Show(picture);
    }

    SurfaceRenderer window{64, 64};
    PictureTextures textures{window.renderer};
    RenderTexture target{8, 12};
    std::shared_ptr<DrawnSize> drawnSize = std::make_shared<DrawnSize>();
};

TEST_P(PictureTexturesSizes, APictureIsAlwaysDrawnAtItsDrawnSizeAndScaledOnlyWhenItIsNot) {
    Size shown;
    int frame = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame++);
        if (!(step.picture == shown)) Show(step.picture);
        shown = step.picture;
        const int scalingsBefore = textures.scalings();
        SDL_Texture* texture = textures.Get(target, step.drawn.width, step.drawn.height);
        textures.EndFrame();
        ASSERT_NE(texture, nullptr);
        Size textureSize;
        int access = 0;
        SDL_QueryTexture(texture, nullptr, &access, &textureSize.width, &textureSize.height);
        EXPECT_EQ(textureSize, step.drawn)
            << "drawn at " << textureSize.width << " x " << textureSize.height;
        EXPECT_EQ(textures.scalings() - scalingsBefore, step.scaled ? 1 : 0);
        // A picture already at size is copied from its own texture, not from a scaled copy.
        EXPECT_EQ(access == SDL_TEXTUREACCESS_STREAMING, step.picture == step.drawn);
        Size asked;
        drawnSize->Get(asked.width, asked.height);
        EXPECT_EQ(asked, step.asked) << "asked for " << asked.width << " x " << asked.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PictureTexturesSizes,
    ::testing::Values(
        // The decoder is asked once the size holds for a second frame, and its picture at that
        // size is then copied as it is, frame after frame.
        SizeCase{"PictureAtItsDrawnSizeIsCopiedAsItIs",
                 {{{8, 12}, {16, 24}, true, {}},
                  {{8, 12}, {16, 24}, false, {16, 24}},  // the scaled copy is kept
                  {{16, 24}, {16, 24}, false, {16, 24}},
                  {{16, 24}, {16, 24}, false, {16, 24}}}},
        // A window resized: the picture already made is scaled to the new size until the
        // decoder follows.
        SizeCase{"NewDrawnSizeIsScaledToUntilTheDecoderFollows",
                 {{{16, 24}, {16, 24}, false, {}},
                  {{16, 24}, {16, 24}, false, {16, 24}},
                  {{16, 24}, {20, 30}, true, {16, 24}},
                  {{16, 24}, {20, 30}, false, {20, 30}},
                  {{16, 26}, {20, 30}, true, {20, 30}},  // one more picture on its way
                  {{20, 30}, {20, 30}, false, {20, 30}}}},
        // A card popping: a size that changes every frame is never asked for, and every frame
        // still shows the picture at the size it is drawn at.
        SizeCase{"SizeChangingEveryFrameIsScaledAndNeverAsked",
                 {{{16, 24}, {16, 24}, false, {}},
                  {{16, 24}, {18, 27}, true, {}},
                  {{16, 24}, {20, 30}, true, {}},
                  {{16, 24}, {16, 24}, false, {}},
                  {{16, 24}, {16, 24}, false, {16, 24}}}},
        // A small window: pictures keep the target's size (8 x 12) and are scaled down, so a
        // screenshot at a larger size scales from as much detail as ever.
        SizeCase{"SmallerThanTheTargetIsNeverAsked",
                 {{{8, 12}, {4, 6}, true, {}},
                  {{8, 12}, {4, 6}, false, {}},
                  {{8, 12}, {16, 24}, true, {}},
                  {{8, 12}, {4, 6}, true, {}},
                  {{8, 12}, {4, 6}, false, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTexturesSizes, AClipThatIsNoLongerDrawnGoesBackToItsOwnSize) {
    Show({16, 24});
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_NE(textures.Get(target, 16, 24), nullptr);
        textures.EndFrame();
    }
    int width = 0, height = 0;
    drawnSize->Get(width, height);
    ASSERT_EQ(width, 16);
    textures.EndFrame();  // a frame in which the card is off screen
    drawnSize->Get(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// A picture from something that does not listen (the share sheet's preview) is scaled as before.
TEST(PictureTextures, APictureWithNoDecoderToAskIsScaledToItsDrawnSize) {
    SurfaceRenderer window{64, 64};
    PictureTextures textures{window.renderer};
    RenderTexture target{8, 12};
    Picture picture{8, 12, std::vector<uint8_t>(8 * 12 + 2 * 4 * 6, 128)};
    target.Show(picture);
    for (int frame = 0; frame < 3; ++frame) {
        SDL_Texture* texture = textures.Get(target, 16, 24);
        ASSERT_NE(texture, nullptr);
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 24);
    }
    EXPECT_EQ(textures.scalings(), 1) << "scaled once per picture";
}

}  // namespace

// The same pixels look the same whether the picture holds them packed or borrows a decoder's
// frame with padded rows (the two take different ways onto the screen), odd sizes too.
class PictureTexturesPlanes : public ::testing::TestWithParam<Size> {
protected:
    // What the window shows after drawing the picture at its own size in the top-left corner;
    // with a picture before it, the frame after the one that took it (it converts beside that).
    std::vector<uint32_t> Drawn(Picture picture, Picture* before = nullptr) {
        SurfaceRenderer window{64, 64};
        PictureTextures textures{window.renderer};
        RenderTexture target{picture.width, picture.height};
        if (before) {
            target.Show(*before);
            textures.Get(target, target.width(), target.height());
            textures.EndFrame();
        }
        target.Show(picture);
        SDL_Texture* texture = textures.Get(target, target.width(), target.height());
        if (before) {
            textures.EndFrame();
            texture = textures.Get(target, target.width(), target.height());
        }
        EXPECT_NE(texture, nullptr);
        SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
        SDL_RenderClear(window.renderer);
        const SDL_Rect area{0, 0, target.width(), target.height()};
        SDL_RenderCopy(window.renderer, texture, nullptr, &area);
        SDL_RenderFlush(window.renderer);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                pixels.push_back(static_cast<const uint32_t*>(
                                     window.surface->pixels)[y * window.surface->pitch / 4 + x] &
                                 0xffffff);
        return pixels;
    }
};

TEST_P(PictureTexturesPlanes, PackedAndLentPlanesDrawTheSamePixels) {
    const Size size = GetParam();
    const int widths[3] = {size.width, (size.width + 1) / 2, (size.width + 1) / 2};
    const int heights[3] = {size.height, (size.height + 1) / 2, (size.height + 1) / 2};
    // A pattern that differs in every plane, so that a plane read at a wrong place shows.
    const auto value = [](int plane, int x, int y) {
        return uint8_t(40 + 60 * plane + 7 * x + 3 * y);
    };
    Picture packed{size.width, size.height, {}};
    auto frame = std::make_shared<std::vector<uint8_t>>();
    Picture lent{size.width, size.height, {}};
    for (int plane = 0; plane < 3; ++plane) {
        for (int y = 0; y < heights[plane]; ++y)
            for (int x = 0; x < widths[plane]; ++x)
                packed.planes.push_back(value(plane, x, y));
        lent.lentPitches[plane] = widths[plane] + 13;  // padded rows, as a decoder's are
    }
    for (int plane = 0; plane < 3; ++plane)
        frame->resize(frame->size() + size_t(lent.lentPitches[plane]) * heights[plane], 0);
    size_t start = 0;
    for (int plane = 0; plane < 3; ++plane) {
        uint8_t* rows = frame->data() + start;
        for (int y = 0; y < heights[plane]; ++y)
            for (int x = 0; x < widths[plane]; ++x)
                rows[y * lent.lentPitches[plane] + x] = value(plane, x, y);
        lent.lentPlanes[plane] = rows;
        start += size_t(lent.lentPitches[plane]) * heights[plane];
    }
    lent.lent = frame;
    const std::vector<uint32_t> shown = Drawn(packed);
    EXPECT_EQ(shown, Drawn(lent));
    Picture grey{size.width, size.height, std::vector<uint8_t>(packed.planes.size(), 128)};
    EXPECT_EQ(shown, Drawn(packed, &grey)) << "converted beside the frame, after another picture";
}

TEST_F(PictureTexturesPlanes, APictureLetGoWhileItConvertsBesideTheFrameStillShowsWhole) {
    // The game may let the picture go once the frame is drawn (its card destroyed at the
    // frame's end) while the conversion goes on.
    SurfaceRenderer window{64, 64};
    PictureTextures textures{window.renderer};
    RenderTexture target{16, 16};
    const auto show = [&](uint8_t luma) {
        Picture picture{16, 16, std::vector<uint8_t>(16 * 16 + 2 * 8 * 8, 128)};
        std::fill(picture.planes.begin(), picture.planes.begin() + 16 * 16, luma);
        target.Show(picture);
        return textures.Get(target, 16, 16);
    };
    show(30);
    textures.EndFrame();
    show(230);
    target.Release();
    const std::vector<uint8_t> junk(16 * 16 + 2 * 8 * 8, 0);  // where the picture was, if freed
    textures.EndFrame();
    // The next picture converts beside this frame, which draws the one let go.
    SDL_Texture* texture = show(100);
    ASSERT_NE(texture, nullptr);
    SDL_RenderCopy(window.renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(window.renderer);
    EXPECT_GT(*static_cast<const uint32_t*>(window.surface->pixels) & 0xFF, 200u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureTexturesPlanes, ::testing::Values(Size{16, 24}, Size{15, 9}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
