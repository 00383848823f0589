#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/sdl/fonts.h"
#include "platform/video.h"
#include "tests/platform/sdl/sdl_test_renderer.h"
#include "tests/support/test_engine.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;  // a quarter of the virtual screen

// A masked card the size of the screen, holding a label in its middle and a clip in its upper
// half, drawn by the renderer into a plain surface; the card starts a screen below the screen.
class CardOnScreen : public ::testing::Test {
protected:
    CardOnScreen() {
        card = &engine.scene().CreateObject("Card");
        card->transform.size = {1080, 1920};
        card->AddComponent<RectMask>();
        GameObject& labelObject = card->AddChild("Label");
        labelObject.transform.size = {800, 200};
        label = &labelObject.AddComponent<Text>();
        label->fontSize = 80;
        label->color = {1, 1, 1, 1};
        label->text = "12 likes";
        GameObject& clip = card->AddChild("Clip");
        clip.transform.anchor = {0.5f, 1};
        clip.transform.position = {0, -480, 0};
        clip.transform.size = {1080, 960};
        clip.AddComponent<RawImage>().texture = &picture;
        MoveCardTo(-1920);
    }

    void MoveCardTo(float y) { card->transform.position = {0, y, 0}; }
    void DrawFrame() {
        renderer.Draw(engine.scene(), FitScreen(kWidth, kHeight, {1080, 1920}), {}, 0);
        SDL_RenderFlush(target.renderer);
        renderer.EndFrame();
    }
    // A grey picture into the clip's target.
    void ShowPicture(uint8_t luma) {
        Picture grey{8, 8, std::vector<uint8_t>(64 + 2 * 16, 128)};
        std::fill(grey.planes.begin(), grey.planes.begin() + 64, luma);
        picture.Show(grey);
    }
    // The look the renderer gives the label on this window.
    TextLook LabelLook() const {
        TextLook look;
        look.pixelsPerUnit = 0.25f;
        look.pixelSize = 20;
        look.color = {1, 1, 1, 1};
        return look;
    }
    // How many pixels in these window rows are not black.
    int LitPixels(int fromRow, int toRow) const {
        int lit = 0;
        const auto* pixels = static_cast<const uint32_t*>(target.surface->pixels);
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < kWidth; ++x)
                lit += (pixels[y * target.surface->pitch / 4 + x] & 0xFFFFFF) != 0;
        return lit;
    }

    SurfaceRenderer target{kWidth, kHeight};
    Log log;
    Fonts fonts{log};
    SceneRenderer renderer{target.renderer, fonts, ZUMBLY_ASSETS_DIR};
    TestEngine engine;
    RenderTexture picture{8, 8};
    GameObject* card = nullptr;
    Text* label = nullptr;
};

TEST_F(CardOnScreen, ALabelComingOnScreenIsDrawnInItsFirstVisibleFrameWithItsCurrentText) {
    ShowPicture(200);
    DrawFrame();
    EXPECT_EQ(renderer.texts().size(), 0u);  // off screen: no texture for the label
    EXPECT_EQ(renderer.pictures().uploads(), 0);
    EXPECT_EQ(LitPixels(0, kHeight), 0);
    label->text = "13 likes";
    MoveCardTo(0);
    DrawFrame();
    EXPECT_EQ(renderer.texts().renders(), 1);
    // The texture drawn is the current text's: asking for it renders nothing new.
    renderer.texts().Label("13 likes", LabelLook());
    EXPECT_EQ(renderer.texts().renders(), 1);
    EXPECT_GT(LitPixels(kHeight / 2 - 10, kHeight / 2 + 10), 20);
}

TEST_F(CardOnScreen, ACardHalfOnScreenShowsItsVisibleHalf) {
    ShowPicture(200);
    MoveCardTo(960);  // the card's lower half, with half its label, in the screen's upper half
    DrawFrame();
    EXPECT_GT(LitPixels(0, 20), 20);
    EXPECT_EQ(LitPixels(kHeight / 2, kHeight), 0);
    EXPECT_EQ(renderer.pictures().uploads(), 0);  // the clip, in the upper half, is off screen
    MoveCardTo(-960);  // its upper half, the clip filling it, in the screen's lower half
    DrawFrame();
    EXPECT_EQ(LitPixels(0, kHeight / 2), 0);
    EXPECT_GE(LitPixels(kHeight / 2, kHeight), kWidth * (kHeight / 2 - 1));
    EXPECT_EQ(renderer.texts().renders(), 1);
}

TEST_F(CardOnScreen, WhatWasLetGoOffScreenIsMadeAgainWhenTheCardReturns) {
    ShowPicture(200);
    MoveCardTo(0);
    DrawFrame();
    ASSERT_EQ(renderer.texts().size(), 1u);
    ASSERT_EQ(renderer.pictures().size(), 1u);
    const int litBefore = LitPixels(0, kHeight);
    MoveCardTo(-1920);
    for (int frame = 0; frame < 200; ++frame)
        DrawFrame();
    EXPECT_EQ(renderer.texts().size(), 0u);
    EXPECT_EQ(renderer.pictures().size(), 0u);
    MoveCardTo(0);
    DrawFrame();
    EXPECT_EQ(renderer.texts().renders(), 2);
    EXPECT_EQ(renderer.pictures().uploads(), 2);
    EXPECT_EQ(LitPixels(0, kHeight), litBefore);
}

TEST_F(CardOnScreen, APictureIsShownAtOnceTheNextOnesFromTheFrameAfterTheyComeAndNoneTwice) {
    MoveCardTo(0);
    ShowPicture(100);
    DrawFrame();
    const uint32_t dim = static_cast<const uint32_t*>(target.surface->pixels)[5];
    EXPECT_GT(dim & 0xFF, 0u) << "the first picture, in its first frame";
    DrawFrame();
    EXPECT_EQ(renderer.pictures().uploads(), 1);
    // A new picture converts beside the frame that takes it, which still shows the one before.
    ShowPicture(220);
    DrawFrame();
    EXPECT_EQ(renderer.pictures().uploads(), 2);
    EXPECT_EQ(static_cast<const uint32_t*>(target.surface->pixels)[5], dim);
    DrawFrame();
    EXPECT_EQ(renderer.pictures().uploads(), 2);
    const uint32_t bright = static_cast<const uint32_t*>(target.surface->pixels)[5];
    EXPECT_GT(bright & 0xFF, dim & 0xFF);
}

}  // namespace

// A screen whose backdrop, an opaque fill, covers the whole window: the window is not cleared
// first, so whatever the backdrop stops covering must show the camera's colour again.
class Backdrop : public ::testing::Test {
protected:
    Backdrop() {
        engine.scene().CreateObject("Camera").AddComponent<Camera>().background = {0, 0, 1, 1};
        GameObject& object = engine.scene().CreateObject("Backdrop");
        object.transform.size = {1080, 1920};
        backdrop = &object.AddComponent<Image>();
        backdrop->color = {1, 0, 0, 1};
    }
    // The colour of a window pixel after a frame, as 0xRRGGBB.
    // Green is left over from before, so that a pixel the frame missed shows.
    uint32_t After(int x, int y) {
        SDL_FillRect(target.surface, nullptr, SDL_MapRGB(target.surface->format, 0, 255, 0));
        renderer.Draw(engine.scene(), FitScreen(kWidth, kHeight, {1080, 1920}), {}, 0);
        SDL_RenderFlush(target.renderer);
        renderer.EndFrame();
        SDL_Color c{};
        const auto* pixels = static_cast<const uint32_t*>(target.surface->pixels);
        SDL_GetRGBA(pixels[y * target.surface->pitch / 4 + x], target.surface->format, &c.r, &c.g,
                    &c.b, &c.a);
        return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }

    SurfaceRenderer target{kWidth, kHeight};
    Log log;
    Fonts fonts{log};
    SceneRenderer renderer{target.renderer, fonts, ZUMBLY_ASSETS_DIR};
    TestEngine engine;
    Image* backdrop = nullptr;
};

TEST_F(Backdrop, WhatACoveringFillLeavesUncoveredShowsTheCameraColourAgain) {
    EXPECT_EQ(After(5, 5), 0xFF0000u) << "the backdrop covers the window";
    backdrop->gameObject().transform.size = {540, 1920};
    EXPECT_EQ(After(5, 5), 0x0000FFu) << "narrower now: the window was cleared";
    EXPECT_EQ(After(kWidth / 2, 5), 0xFF0000u);
    backdrop->gameObject().transform.size = {1080, 1920};
    After(5, 5);
    backdrop->color = {1, 0, 0, 0.5f};
    const uint32_t seeThrough = After(5, 5);
    EXPECT_NEAR(seeThrough >> 16, 128, 2) << "half red over the camera's blue, not over red";
    EXPECT_NEAR(seeThrough & 0xFF, 127, 2);
    backdrop->color = {1, 0, 0, 1};
    backdrop->cornerRadius = 40;
    EXPECT_EQ(After(0, 0), 0x0000FFu) << "a rounded corner leaves the window's corner to clear";
}

// A clip's picture drawn over the backdrop: the backdrop is painted only around it, and
// everywhere while the clip has no picture yet or once it lets it go.
TEST_F(Backdrop, AClipPictureOverTheBackdropShowsItAndTheBackdropShowsAroundIt) {
    GameObject& clip = engine.scene().CreateObject("Clip");
    clip.transform.size = {540, 960};  // the middle quarter of the screen
    RawImage& raw = clip.AddComponent<RawImage>();
    raw.color = {1, 1, 1, 1};
    RenderTexture target{54, 96};
    raw.texture = &target;
    const auto grey = [](int x, int y, uint32_t shown) {
        SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
        EXPECT_NEAR(int(shown >> 16), 128, 3);
        EXPECT_EQ(shown >> 16, shown & 0xFF) << "grey";
    };
    EXPECT_EQ(After(kWidth / 2, kHeight / 2), 0xFF0000u) << "no picture yet";
    Picture picture{54, 96, std::vector<uint8_t>(54 * 96 + 2 * 27 * 48, 128)};
    std::fill(picture.planes.begin(), picture.planes.begin() + 54 * 96, uint8_t(126));
    target.Show(picture);
    grey(kWidth / 2, kHeight / 2, After(kWidth / 2, kHeight / 2));
    for (const auto& [x, y] : {std::pair{5, 5},
                               {kWidth - 1, kHeight / 2},
                               {kWidth / 2, 0},
                               {kWidth / 2, kHeight - 1},
                               {0, kHeight / 2}})
        EXPECT_EQ(After(x, y), 0xFF0000u) << "around the picture, at " << x << ", " << y;
    grey(kWidth / 4 + 1, kHeight / 4 + 1, After(kWidth / 4 + 1, kHeight / 4 + 1));  // a corner
    EXPECT_EQ(After(kWidth / 4 - 2, kHeight / 4 + 1), 0xFF0000u) << "just left of it";
    target.Release();
    EXPECT_EQ(After(kWidth / 2, kHeight / 2), 0xFF0000u) << "the picture let go";
}
