/*
 * Feeds hand-made SDL events to the input handler and checks what they do to a small scene. The
 * fixture builds the canvas and its controls, and each helper fills in one SDL_Event and passes it
 * to Handle with the same letterbox view. From there an event goes from window pixels to canvas
 * units and then to the control under that point. The tests read the outcome from the press
 * counter, the field's text, the content's position and the ids the handler reports as pressed or
 * focused. An id of 0 stands for no control.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/letterbox.h"
#include "platform/core/ui.h"
#include "tests/support/test_engine.h"

namespace {

// A small screen: a button in the middle, a scroll view below it, a text field above it.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        Scene& scene = t.scene();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.transform.size = {1080, 1920};
        GameObject& button = Place(canvas, "Button", {0, 0}, {300, 200});
        button.AddComponent<Image>();
        // The listener captures the fixture and counts into its member, so it may be called only
        // while the fixture lives.
        button.AddComponent<Button>().AddListener("Test.Press", [this] { ++presses; });
        GameObject& list = Place(canvas, "List", {0, -600}, {1080, 400});
        list.AddComponent<Image>();
        scroll = &list.AddComponent<ScrollView>();
        content = &Place(list, "Content", {0, 0}, {1080, 2000});
        GameObject& name = Place(canvas, "Name", {0, 600}, {800, 120});
        name.AddComponent<Image>();
        field = &name.AddComponent<InputField>();
        // The limit counts characters, not bytes: "żab" fills it although it takes four bytes in
        // UTF-8.
        field->characterLimit = 3;
        t.backend->Step(1);
    }
    GameObject& Place(GameObject& parent, const char* name, Vec2 at, Vec2 size) {
        GameObject& o = parent.AddChild(name);
        o.transform.position = {at.x, at.y, 0};
        o.transform.size = size;
        return o;
    }
    // Takes window pixels with y downwards. The view halves the canvas and starts it 200 pixels
    // in, so (470, 480) becomes ((470 - 200) * 2, 1920 - 480 * 2) = (540, 960), the canvas's
    // centre, where the button is. Every type but motion is filled in as a left button event.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        input.Handle(e, view);
    }
    void Click(int x, int y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void Typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        input.Handle(e, view);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        input.Handle(e, view);
    }

    TestEngine t;
    // Declared after the engine it is built from, so it is also destroyed before it.
    SdlInput input{t.engine()};
    // The default window's shape in a wider window: bars of 200 pixels left and right.
    Letterbox view = FitScreen(940, 960, {1080, 1920});
    int presses = 0;
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    InputField* field = nullptr;
};

TEST_F(SdlInputTest, AClickPressesTheButtonUnderItAndShowsItHeldMeanwhile) {
    Mouse(SDL_MOUSEBUTTONDOWN, 470, 480);
    EXPECT_EQ(input.pressedControl(), t.scene().Find("Button")->id());
    EXPECT_EQ(presses, 0) << "a press happens on release";
    Mouse(SDL_MOUSEBUTTONUP, 470, 480);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(input.pressedControl(), 0u);
}

TEST_F(SdlInputTest, APressThatMovesIsADragAndPressesNothing) {
    Mouse(SDL_MOUSEBUTTONDOWN, 470, 480);
    Mouse(SDL_MOUSEMOTION, 520, 480);  // 100 virtual pixels
    EXPECT_TRUE(t.engine().input.dragging());
    // Once the press has become a drag the button is let go at once, so the release below finds
    // nothing to press.
    EXPECT_EQ(input.pressedControl(), 0u);
    Mouse(SDL_MOUSEBUTTONUP, 520, 480);
    EXPECT_EQ(presses, 0);
}

TEST_F(SdlInputTest, AClickOnABarOrBesideTheButtonPressesNothing) {
    Click(100, 480);  // the left bar, level with the button
    Click(470, 300);  // above the button
    EXPECT_EQ(presses, 0);
    // This is the second click: (470 - 200) * 2 = 540 across and 1920 - 300 * 2 = 1320 up, while
    // the button reaches only to 1060.
    EXPECT_EQ(t.engine().input.lastTouch(), (Vec2{540, 1320}));
}

TEST_F(SdlInputTest, TheWheelScrollsTheScrollViewUnderThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -2;  // towards the player: further down the list
    e.wheel.mouseX = 470, e.wheel.mouseY = 780;
    input.Handle(e, view);
    // Two notches down move the content up by 240, which is 120 canvas units a notch.
    EXPECT_FLOAT_EQ(content->transform.position.y, 240);
    e.wheel.mouseY = 480;  // over the button: no scroll view there
    input.Handle(e, view);
    EXPECT_FLOAT_EQ(content->transform.position.y, 240);
}

TEST_F(SdlInputTest, TypingGoesToTheTappedFieldThroughItsLimit) {
    Typed("x");
    EXPECT_EQ(field->text, "") << "no field is tapped yet";
    Click(470, 180);
    EXPECT_EQ(input.focusedField(), t.scene().Find("Name")->id());
    Typed("ż");
    Typed("ab");
    Typed("c");
    // The fourth character is dropped, and the text already there stays as it was.
    EXPECT_EQ(field->text, "żab");
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "ża");
    // Backspace takes off a whole character: the two bytes of "ż" go together in the last of these
    // steps.
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "ż");
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "");
    Click(470, 480);  // elsewhere: typing stops
    EXPECT_EQ(input.focusedField(), 0u);
    Typed("q");
    EXPECT_EQ(field->text, "");
}

}  // namespace
