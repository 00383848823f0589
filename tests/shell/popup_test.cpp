/*
 * Opens and closes a popup and checks its animator parameters, when its object leaves the screen
 * and when its controls begin to take presses. Opening activates the object at once, while closing
 * flips the parameter first and deactivates the object after the fade. Time moves only through the
 * stepped frames, so each limit is tested just before and just after it. The last test repeats the
 * press check on a popup of the real game.
 */
#include "shell/popup.h"

#include <gtest/gtest.h>

#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "tests/support/game_harness.h"
#include "tests/support/test_engine.h"

namespace {

// A popup whose shade and card follow one parameter, closed at first.
class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        popup.shade = &root.AddComponent<Animator>();
        popup.card = &card.AddComponent<Animator>();
        popup.fadeSeconds = 0.2f;
        root.SetActive(false);
        Step(1);
    }
    // At 0.05 s a frame, the 0.2 s fade takes 4 frames and the half second without presses takes
    // 10.
    void Step(int frames, float dt = 0.05f) { t.backend->Step(frames, dt); }

    TestEngine t;
    GameObject& root = t.scene().CreateObject("SomePopup");
    GameObject& card = root.AddChild("SomePopupCard");
    Popup& popup = root.AddComponent<Popup>();
};

TEST_F(PopupTest, OpensAtOnceAndLeavesTheScreenOnlyOnceFadedOut) {
    popup.OpenUI();
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(popup.shade->GetBool("isOpened"));
    EXPECT_TRUE(popup.card->GetBool("isOpened"));

    popup.CloseUI();
    EXPECT_FALSE(popup.shade->GetBool("isOpened"));
    EXPECT_FALSE(popup.card->GetBool("isOpened"));
    Step(3);  // 0.15 s of a 0.2 s fade
    EXPECT_TRUE(root.activeSelf()) << "still fading out";
    Step(1);
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(PopupTest, OpeningWhileAFadeOutRunsKeepsItOpen) {
    popup.OpenUI();
    popup.CloseUI();
    // 0.1 s, halfway through the fade.
    Step(2);
    popup.OpenUI();
    // 0.5 s, well past the end of the first fade, so a close still pending from before the second
    // opening would have hidden the popup by now.
    Step(10);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(popup.IsOpen());
}

TEST_F(PopupTest, ANumericParameterIsSetToOneAndZero) {
    popup.parameter = "isOpen";
    popup.numericParameter = true;
    popup.OpenUI();
    EXPECT_EQ(popup.shade->GetInteger("isOpen"), 1);
    EXPECT_EQ(popup.card->GetInteger("isOpen"), 1);
    // With another parameter name set, the default one must stay untouched.
    EXPECT_FALSE(popup.shade->GetBool("isOpened"));
    popup.CloseUI();
    EXPECT_EQ(popup.card->GetInteger("isOpen"), 0);
}

TEST_F(PopupTest, AControlOnAPopupThatHasJustAppearedIgnoresPressesForHalfASecond) {
    int presses = 0;
    Button& take = card.AddChild("Take").AddComponent<Button>();
    take.AddListener("Test.Take", [&presses] { ++presses; });
    popup.OpenUI();
    EXPECT_FALSE(take.Press()) << "the tap that opened it, or the next, was meant for the game";
    Step(9);  // 0.45 s
    EXPECT_FALSE(take.Press());
    popup.OpenUI();  // opened again while on screen: nothing new appeared under the finger
    // Counted from the first opening. Had the second one restarted the wait, only 0.1 s would have
    // passed and the press would be refused.
    Step(2);         // 0.55 s
    EXPECT_TRUE(take.Press());
    EXPECT_EQ(presses, 1);

    popup.CloseUI();
    // 0.25 s outlasts the fade, so the popup has really left the screen and the next opening
    // counts as a new appearance.
    Step(5);
    popup.OpenUI();
    EXPECT_FALSE(take.Press()) << "each appearance is deaf again";
}

// The social popup opens by itself, maybe under a finger tapping the feed: the tap that lands
// on its store button in the next moments opens no browser.
TEST(PopupInTheGame, TheSocialPopupTakesNoTapMeantForTheFeed) {
    GameHarness game;
    game.Step(1);
    auto* social = game.scene().Find("SocialPopup");
    ASSERT_NE(social, nullptr);
    social->GetComponent<Popup>()->OpenUI();
    game.Step(1);
    Button* store = game.scene().Find("TycoonButton")->GetComponent<Button>();
    ASSERT_NE(store, nullptr);
    // Goes through the game's input, as a tap does, and the empty browser list confirms that the
    // refused press had no effect.
    EXPECT_FALSE(game.engine().input.Press(*store));
    EXPECT_TRUE(game.browser().opened.empty());
    game.WaitForPopup();
    EXPECT_TRUE(game.engine().input.Press(*store));
    EXPECT_EQ(game.browser().opened.size(), 1u);
}

}  // namespace
