/*
 * Checks when the text cache renders a label or icon and when it returns a texture it already has.
 * The fixture joins a software renderer, a log and the system's fonts to one cache. Most tests ask
 * for texts and then read renders(), which goes up only when something new is drawn, or compare
 * the widths of the returned textures. EndFrame marks the passing of time, which decides how long
 * an unused label is kept.
 */
#include "platform/sdl/text_cache.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/core/icons.h"
#include "platform/log.h"
#include "platform/sdl/fonts.h"
#include "tests/platform/sdl/sdl_test_renderer.h"

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    // The defaults are opaque white at 40 pixels, so a test names only what it changes.
    TextLook Look(Color color = {1, 1, 1, 1}, int size = 40) {
        TextLook look;
        look.pixelSize = size;
        look.color = color;
        return look;
    }
    // The order matters: the target starts SDL_ttf before the fonts are made, and the cache needs
    // both. Destruction runs backwards, so the fonts are gone before the target shuts SDL_ttf
    // down.
    SurfaceRenderer target;
    Log log;
    Fonts fonts{log};
    TextCache cache{target.renderer, fonts};
};

TEST_F(TextCacheTest, TheSameLabelTwiceIsRenderedOnce) {
    const TextTexture* first = cache.Label("Poziom żółć", Look());
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->width, 100);
    EXPECT_GE(first->height, 40);
    const TextTexture* again = cache.Label("Poziom żółć", Look());
    EXPECT_EQ(cache.renders(), 1);
    // The same texture pointer shows that the second call reused the first rendering.
    EXPECT_EQ(again->texture, first->texture);
}

TEST_F(TextCacheTest, ANewTextSizeOrColourIsRenderedAgain) {
    cache.Label("$25.0", Look());
    cache.Label("$26.0", Look());
    cache.Label("$26.0", Look({1, 0, 0, 1}));
    const TextTexture* bigger = cache.Label("$26.0", Look({1, 0, 0, 1}, 80));
    EXPECT_EQ(cache.renders(), 4);
    // The smaller red label was rendered two steps earlier, so asking for it here adds nothing to
    // the count of 4.
    EXPECT_GT(bigger->height, cache.Label("$26.0", Look({1, 0, 0, 1}))->height);
    EXPECT_EQ(cache.renders(), 4);
}

TEST_F(TextCacheTest, ALabelNotAskedForAWhileIsLetGoAndRenderedAgainWhenBack) {
    cache.Label("kept", Look());
    cache.Label("dropped", Look());
    for (int frame = 0; frame < 200; ++frame) {
        // Asking in every frame keeps this label fresh, while the other was last asked for before
        // the first frame ended.
        cache.Label("kept", Look());
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    cache.Label("dropped", Look());
    // The three are both labels once, then the dropped one a second time.
    EXPECT_EQ(cache.renders(), 3);
}

TEST_F(TextCacheTest, BoldRichTextIsWiderThanPlain) {
    const int plain = cache.Label("<b>Level</b>", Look())->width;
    TextLook notRich = Look();
    // With rich text off the tags are ordinary letters and take up room, which makes this the
    // widest of the three.
    notRich.rich = false;
    EXPECT_GT(cache.Label("<b>Level</b>", notRich)->width, plain) << "tags shown as typed";
    EXPECT_GT(plain, cache.Label("Level", Look())->width) << "bold is wider";
}

TEST_F(TextCacheTest, EveryIconRendersAndIsCachedByCodepointSizeAndColour) {
    const Color white{1, 1, 1, 1};
    for (const char* name : {"heart", "heart-o", "eye", "user", "dollar", "video-camera", "bell",
                             "share", "trophy", "close"}) {
        const TextTexture* icon = cache.Icon(IconCodepoint(name), 48, white);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_GT(icon->width, 10) << name;
    }
    EXPECT_EQ(cache.Icon(IconCodepoint("no-such-icon"), 48, white), nullptr);
    cache.Icon(IconCodepoint("heart"), 48, white);
    cache.Icon(IconCodepoint("heart"), 48, {1, 1, 1, 0.5f});
    // The ten are the icons of the loop. The unknown name, the repeated heart and the half
    // see-through heart added none.
    EXPECT_EQ(cache.renders(), 10) << "the alpha is the drawing's";
    cache.Icon(IconCodepoint("heart"), 48, {1, 0, 0, 1});
    EXPECT_EQ(cache.renders(), 11) << "another colour is another texture";
}

TEST_F(TextCacheTest, TheBarAndSettingsIconsRender) {
    for (const char* name : {"home", "rocket", "envelope", "plus", "circle-thin", "cog", "globe",
                             "music", "volume-up", "facebook", "shield", "times", "info-circle"}) {
        const TextTexture* icon = cache.Icon(IconCodepoint(name), 48, {1, 1, 1, 1});
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_GT(icon->width, 10) << name;
    }
}

// What players type that DejaVu lacks (a cat, a clapperboard) is drawn with Symbola, not as
// DejaVu's empty box; a variation selector after it draws nothing. Without Symbola the box
// stays, as before.
TEST_F(TextCacheTest, ALetterTheTextFacesLackIsDrawnWithTheSymbolsFace) {
    // Measures a text in one face without drawing it, as the yardstick for the cache's own widths.
    const auto width = [](TTF_Font* font, const char* text) {
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, text, &w, &h), 0);
        return w;
    };
    TTF_Font* regular = fonts.Get(Face::Regular, 40);
    TTF_Font* symbols = fonts.Get(Face::Symbols, 40);
    ASSERT_TRUE(regular && symbols);
    for (const char* text : {"🐈", "🎬"}) {
        // If both faces gave the same width, the checks below could not tell which one had drawn
        // the character.
        ASSERT_NE(width(symbols, text), width(regular, text)) << text;
        EXPECT_EQ(cache.Label(text, Look())->width, width(symbols, text)) << text;
        EXPECT_EQ(cache.Label(std::string(text) + "\uFE0F", Look())->width, width(symbols, text))
            << text;
    }
    // One label can mix faces: its width is the sum of the part in the regular face and the part
    // in the symbols face.
    EXPECT_EQ(cache.Label("kot 🐈", Look())->width, width(regular, "kot ") + width(symbols, "🐈"));

    FontFiles noSymbols = Fonts::SystemFiles();
    // The file list is indexed by face, so this replaces the symbols font alone and leaves the
    // text faces as they were.
    noSymbols[static_cast<size_t>(Face::Symbols)] = "/nonexistent/symbols.ttf";
    Log quiet;
    quiet.SetEcho(false);
    Fonts without(quiet, noSymbols);
    TextCache boxes(target.renderer, without);
    // With no symbols face the regular one draws the character, so the label has the width that
    // face gives it.
    EXPECT_EQ(boxes.Label("🐈", Look())->width, width(regular, "🐈"));
}

TEST_F(TextCacheTest, EmptyTextDrawsNothing) {
    EXPECT_EQ(cache.Label("", Look()), nullptr);
    // Empty text is turned away before any rendering, so callers must expect a null result.
    EXPECT_EQ(cache.renders(), 0);
}

}  // namespace
