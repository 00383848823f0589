// Every control of the game answers a press at once: a short pop of its own (platform/
// press_pop.h) or the animation its component plays. Only what covers the whole screen (a
// popup's shade, the clip) does not move.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/animation.h"
#include "platform/core/layout.h"
#include "platform/core/press_pop.h"
#include "platform/core/ui.h"
#include "tests/support/game_harness.h"

namespace {

// A game with a published video, its comment rows and a sponsor's offer: every kind of
// control the scene makes from a template is there too.
class PressFeedback : public ::testing::Test {
protected:
    PressFeedback() {
        game.Step(60);
        EXPECT_TRUE(game.Press("NewVidButton"));
        game.Step(30);
        EXPECT_TRUE(game.Press("ChooseVid"));
        game.scene().Find("DescriptionInput")->GetComponent<InputField>()->SetTextAsTyped("Hello");
        game.Step(2);
        EXPECT_TRUE(game.Press("PublishButton"));
        game.Step(60 * 12);  // the first offer comes within ten seconds, comment rows too
    }
    static Vec2 Screen() { return {1080, 1920}; }  // the harness's screen

    GameHarness game;
};

TEST_F(PressFeedback, EveryControlSmallerThanTheScreenGivesSome) {
    int controls = 0;
    for (Button* button : game.scene().FindComponents<Button>()) {
        GameObject& object = button->gameObject();
        const Rect area = PlacementOf(object, Screen()).rect;
        if (area.width >= Screen().x && area.height >= Screen().y * 0.9f) continue;
        ++controls;
        EXPECT_TRUE(button->feedback || object.GetComponent<Animator>()) << object.Path();
    }
    EXPECT_GE(controls, 40) << "the scene's controls, the card's and the offer's";
}

TEST_F(PressFeedback, APressedControlPopsAndComesBackToItsSize) {
    GameObject& gear = *game.scene().Find("SettingsButton");
    const Vec3 rest = gear.transform.scale;
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.Step(3);
    EXPECT_LT(gear.transform.scale.x, rest.x);
    game.Step(30);
    EXPECT_EQ(gear.transform.scale, rest);
    EXPECT_FALSE(gear.GetComponent<PressPop>()->playing());
}

}  // namespace
