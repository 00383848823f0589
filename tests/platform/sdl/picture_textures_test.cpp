#include "platform/sdl/picture_textures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/video.h"
#include "tests/platform/sdl/sdl_test_renderer.h"

namespace {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// What a frame does with the target's picture besides drawing it.
enum class Work {
    kNone,             // copied as it is, or the copy made before drawn again
    kScaled,           // scaled to its drawn size on the frame loop
    kConvertedBeside,  // a new picture converted beside the frame; this frame draws the one before
    kScaledBeside,     // a new picture converted and scaled beside the frame, likewise
};

// One frame: the target shows a picture of this size (a new one when it differs from the one
// before, or when next is set) and is drawn at that size.
struct Step {
    Size picture;
    Size drawn;
    Work work;
    Size asked;  // what the decoder is asked for afterwards (0 x 0: nothing yet)
    bool next = false;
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
        if (!(step.picture == shown) || step.next) Show(step.picture);
        shown = step.picture;
        const int scalingsBefore = textures.scalings();
        const int besideBefore = textures.convertedBeside();
        textures.BeginFrame();
        SDL_Texture* texture = textures.Get(target, step.drawn.width, step.drawn.height);
        textures.EndFrame();
        ASSERT_NE(texture, nullptr);
        Size textureSize;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureSize.width, &textureSize.height);
        EXPECT_EQ(textureSize, step.drawn)
            << "drawn at " << textureSize.width << " x " << textureSize.height;
        EXPECT_EQ(textures.scalings() - scalingsBefore, step.work == Work::kScaled ? 1 : 0);
        const bool beside = step.work == Work::kConvertedBeside || step.work == Work::kScaledBeside;
        EXPECT_EQ(textures.convertedBeside() - besideBefore, beside ? 1 : 0);
        Size asked;
        drawnSize->Get(asked.width, asked.height);
        EXPECT_EQ(asked, step.asked) << "asked for " << asked.width << " x " << asked.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PictureTexturesSizes,
    ::testing::Values(
        // The decoder is asked once the size holds for a second frame, and its picture at that
        // size is then copied as it is, frame after frame; the pictures after it convert beside
        // the frame.
        SizeCase{"PictureAtItsDrawnSizeIsCopiedAsItIs",
                 {{{8, 12}, {16, 24}, Work::kScaled, {}},
                  {{8, 12}, {16, 24}, Work::kNone, {16, 24}},  // the scaled copy is kept
                  {{16, 24}, {16, 24}, Work::kNone, {16, 24}},
                  {{16, 24}, {16, 24}, Work::kNone, {16, 24}},
                  {{16, 24}, {16, 24}, Work::kConvertedBeside, {16, 24}, true},
                  {{16, 24}, {16, 24}, Work::kNone, {16, 24}}}},
        // A window resized: the picture already made is scaled to the new size until the
        // decoder follows; a picture at the old size on its way scales beside the frame.
        SizeCase{"NewDrawnSizeIsScaledToUntilTheDecoderFollows",
                 {{{16, 24}, {16, 24}, Work::kNone, {}},
                  {{16, 24}, {16, 24}, Work::kNone, {16, 24}},
                  {{16, 24}, {20, 30}, Work::kScaled, {16, 24}},
                  {{16, 24}, {20, 30}, Work::kNone, {20, 30}},
                  {{16, 26}, {20, 30}, Work::kScaledBeside, {20, 30}},
                  {{20, 30}, {20, 30}, Work::kNone, {20, 30}}}},
        // A card popping: a size that changes every frame is never asked for, and every frame
        // still shows the picture at the size it is drawn at.
        SizeCase{"SizeChangingEveryFrameIsScaledAndNeverAsked",
                 {{{16, 24}, {16, 24}, Work::kNone, {}},
                  {{16, 24}, {18, 27}, Work::kScaled, {}},
                  {{16, 24}, {20, 30}, Work::kScaled, {}},
                  {{16, 24}, {16, 24}, Work::kNone, {}},
                  {{16, 24}, {16, 24}, Work::kNone, {16, 24}}}},
        // A small window: pictures keep the target's size (8 x 12) and are scaled down, so a
        // screenshot at a larger size scales from as much detail as ever. Once one is shown,
        // the next ones scale beside the frame.
        SizeCase{"SmallerThanTheTargetIsNeverAsked",
                 {{{8, 12}, {4, 6}, Work::kScaled, {}},
                  {{8, 12}, {4, 6}, Work::kNone, {}},
                  {{8, 12}, {16, 24}, Work::kScaled, {}},
                  {{8, 12}, {4, 6}, Work::kScaled, {}},
                  {{8, 12}, {4, 6}, Work::kNone, {}},
                  {{8, 12}, {4, 6}, Work::kScaledBeside, {}, true},
                  {{8, 12}, {4, 6}, Work::kScaledBeside, {}, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTexturesSizes, AClipThatIsNoLongerDrawnGoesBackToItsOwnSize) {
    Show({16, 24});
    for (int frame = 0; frame < 2; ++frame) {
        textures.BeginFrame();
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
// frame with padded rows, whether it converts on the frame loop or beside it, at its own size or
// scaled (each takes a different way onto the screen), odd sizes too.
class PictureTexturesPlanes : public ::testing::TestWithParam<Size> {
protected:
    // A picture whose value at (x, y) differs in every plane, so that a plane read at a wrong
    // place shows; lent, it lives in a decoder's frame with padded rows.
    static Picture Pattern(Size size, bool lent, int shift = 0) {
        const int widths[3] = {size.width, (size.width + 1) / 2, (size.width + 1) / 2};
        const int heights[3] = {size.height, (size.height + 1) / 2, (size.height + 1) / 2};
        const auto value = [shift](int plane, int x, int y) {
            return uint8_t(40 + 60 * plane + 7 * x + 3 * y + shift);
        };
        Picture picture{size.width, size.height, {}};
        if (!lent) {
            for (int plane = 0; plane < 3; ++plane)
                for (int y = 0; y < heights[plane]; ++y)
                    for (int x = 0; x < widths[plane]; ++x)
                        picture.planes.push_back(value(plane, x, y));
            return picture;
        }
        auto frame = std::make_shared<std::vector<uint8_t>>();
        for (int plane = 0; plane < 3; ++plane) {
            picture.lentPitches[plane] = widths[plane] + 13;  // padded rows, as a decoder's are
            frame->resize(frame->size() + size_t(picture.lentPitches[plane]) * heights[plane], 0);
        }
        size_t start = 0;
        for (int plane = 0; plane < 3; ++plane) {
            uint8_t* rows = frame->data() + start;
            for (int y = 0; y < heights[plane]; ++y)
                for (int x = 0; x < widths[plane]; ++x)
                    rows[y * picture.lentPitches[plane] + x] = value(plane, x, y);
            picture.lentPlanes[plane] = rows;
            start += size_t(picture.lentPitches[plane]) * heights[plane];
        }
        picture.lent = frame;
        return picture;
    }

    // What the window shows after drawing the picture at this size in the top-left corner;
    // with a picture before it, in the frame after the one that took it (it converts beside
    // that one).
    static std::vector<uint32_t> Drawn(Picture picture, Size drawn,
                                       const Picture* before = nullptr) {
        SurfaceRenderer window{64, 64};
        PictureTextures textures{window.renderer};
        RenderTexture target{picture.width, picture.height};
        if (before) {
            Picture first = *before;  // the target takes what it shows
            target.Show(first);
            textures.BeginFrame();
            textures.Get(target, drawn.width, drawn.height);
            textures.EndFrame();
        }
        target.Show(picture);
        textures.BeginFrame();
        SDL_Texture* texture = textures.Get(target, drawn.width, drawn.height);
        if (before) {
            textures.EndFrame();
            textures.BeginFrame();
            texture = textures.Get(target, drawn.width, drawn.height);
        }
        EXPECT_EQ(textures.convertedBeside(), before ? 1 : 0);
        EXPECT_NE(texture, nullptr);
        SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
        SDL_RenderClear(window.renderer);
        const SDL_Rect area{0, 0, drawn.width, drawn.height};
        SDL_RenderCopy(window.renderer, texture, nullptr, &area);
        SDL_RenderFlush(window.renderer);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                pixels.push_back(static_cast<const uint32_t*>(
                                     window.surface->pixels)[y * window.surface->pitch / 4 + x] &
                                 0xffffff);
        return pixels;
    }
};

TEST_P(PictureTexturesPlanes, PackedAndLentPlanesDrawTheSamePixelsHoweverTheyAreMade) {
    const Size size = GetParam();
    const Picture packed = Pattern(size, false);
    const Picture grey{size.width, size.height, std::vector<uint8_t>(packed.planes.size(), 128)};
    for (const Size drawn : {size, Size{size.width / 2, size.height / 2},
                             Size{size.width * 2 + 1, size.height * 2 - 1}}) {
        SCOPED_TRACE(::testing::Message() << "drawn at " << drawn.width << " x " << drawn.height);
        const std::vector<uint32_t> shown = Drawn(packed, drawn);
        EXPECT_NE(shown, Drawn(Pattern(size, false, 50), drawn)) << "the pattern shows";
        EXPECT_EQ(shown, Drawn(Pattern(size, true), drawn));
        EXPECT_EQ(shown, Drawn(packed, drawn, &grey)) << "beside the frame, after another picture";
        EXPECT_EQ(shown, Drawn(Pattern(size, true), drawn, &grey)) << "lent, beside the frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureTexturesPlanes, ::testing::Values(Size{16, 24}, Size{15, 9}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// A frame drawn twice before it ends (a screenshot between frames) still shows the picture
// that came, from the next drawing on: the conversion asked for is not left waiting.
TEST(PictureTextures, APictureAskedForBeforeTheFrameEndsShowsInTheNextDrawing) {
    SurfaceRenderer window{64, 64};
    PictureTextures textures{window.renderer};
    RenderTexture target{16, 16};
    const auto luma = [&](SDL_Texture* texture) {
        SDL_RenderCopy(window.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(window.renderer);
        return *static_cast<const uint32_t*>(window.surface->pixels) & 0xFF;
    };
    for (const uint8_t y : {30, 230}) {
        Picture picture{16, 16, std::vector<uint8_t>(16 * 16 + 2 * 8 * 8, 128)};
        std::fill(picture.planes.begin(), picture.planes.begin() + 16 * 16, y);
        target.Show(picture);
        textures.BeginFrame();
        ASSERT_NE(textures.Get(target, 8, 8), nullptr);
    }
    ASSERT_EQ(textures.convertedBeside(), 1);
    textures.BeginFrame();  // no EndFrame since the picture came
    EXPECT_GT(luma(textures.Get(target, 8, 8)), 200u);
}

// The game may let a picture go while it converts beside the frame: its card destroyed at the
// frame's end, the clip's next picture shown (the buffer handed back is the decoder's to write
// into), the target itself destroyed. What shows is still the whole picture, lent or packed, at
// its own size or scaled, and no pixel is read once it has gone.
enum class LetGo { kReleased, kNextShown, kDestroyed };

struct LetGoCase {
    bool lent;
    Size drawn;
    LetGo how;
};

class PictureLetGo : public ::testing::TestWithParam<LetGoCase> {};

TEST_P(PictureLetGo, APictureLetGoWhileItConvertsBesideTheFrameStillShowsWhole) {
    SurfaceRenderer window{64, 64};
    PictureTextures textures{window.renderer};
    auto target = std::make_unique<RenderTexture>(16, 16);
    const LetGoCase& kind = GetParam();
    // A picture of this luma, in its own buffer or in a decoder's frame.
    const auto picture = [&](uint8_t luma) {
        Picture made{16, 16, std::vector<uint8_t>(16 * 16 + 2 * 8 * 8, 128)};
        std::fill(made.planes.begin(), made.planes.begin() + 16 * 16, luma);
        if (kind.lent) {
            auto frame = std::make_shared<std::vector<uint8_t>>(std::move(made.planes));
            made.planes.clear();
            made.lentPlanes = {frame->data(), frame->data() + 256, frame->data() + 320};
            made.lentPitches = {16, 8, 8};
            made.lent = std::move(frame);
        }
        return made;
    };
    const auto show = [&](uint8_t luma) {
        Picture shown = picture(luma);
        target->Show(shown);
        textures.BeginFrame();
        return textures.Get(*target, kind.drawn.width, kind.drawn.height);
    };
    show(30);
    textures.EndFrame();
    show(230);  // converts beside the frame, from the next EndFrame on
    if (kind.how == LetGo::kReleased) target->Release();
    if (kind.how == LetGo::kNextShown) {
        Picture next = picture(100);
        target->Show(next);
        // The buffer handed back is written over at once, as the decoder would.
        const auto* pixels =
            next.lent ? static_cast<const std::vector<uint8_t>*>(next.lent.get()) : &next.planes;
        std::fill(const_cast<std::vector<uint8_t>*>(pixels)->begin(),
                  const_cast<std::vector<uint8_t>*>(pixels)->end(), uint8_t(0));
    }
    if (kind.how == LetGo::kDestroyed) target.reset();
    const std::vector<uint8_t> junk(16 * 16 + 2 * 8 * 8, 0);  // where the picture was, if freed
    textures.EndFrame();
    if (!target) {
        textures.BeginFrame();
        textures.EndFrame();  // not drawn: its texture goes
        EXPECT_EQ(textures.size(), 0u);
        return;
    }
    // The next picture converts beside this frame, which draws the one let go.
    SDL_Texture* texture = show(100);
    ASSERT_NE(texture, nullptr);
    SDL_RenderCopy(window.renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(window.renderer);
    EXPECT_GT(*static_cast<const uint32_t*>(window.surface->pixels) & 0xFF, 200u);
}

std::vector<LetGoCase> EveryLetGo() {
    std::vector<LetGoCase> cases;
    for (const LetGo how : {LetGo::kReleased, LetGo::kNextShown, LetGo::kDestroyed})
        for (const bool lent : {false, true})
            for (const Size drawn : {Size{16, 16}, Size{8, 8}})
                cases.push_back({lent, drawn, how});
    return cases;
}

std::string LetGoName(const ::testing::TestParamInfo<LetGoCase>& info) {
    static const char* const kHow[] = {"Released", "NextShown", "Destroyed"};
    return std::string(kHow[int(info.param.how)]) + (info.param.lent ? "Lent" : "Packed") +
           (info.param.drawn.width == 16 ? "AtItsSize" : "Scaled");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureLetGo, ::testing::ValuesIn(EveryLetGo()), LetGoName);
