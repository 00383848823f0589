/*
 * Drives a popup with two animators, a shade and a card, through frames of a chosen length.
 * Opening must take effect at once, while closing clears the parameter first and switches the
 * object off after the fade has run. Opening again during that wait must cancel the pending
 * switch-off.
 */
#include "shell/popup.h"

#include <gtest/gtest.h>

#include "platform/animation.h"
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
    void Step(int frames, float dt = 0.05f) { t.backend->Step(frames, dt); }

    // Declared first because the references below are initialised from it, in this order, before
    // the constructor body runs.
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
    // Two frames are 0.1 s, half the fade, so the close is still pending at the next open; ten
    // more frames run well past its end.
    Step(2);
    popup.OpenUI();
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
    EXPECT_FALSE(popup.shade->GetBool("isOpened"));
    popup.CloseUI();
    EXPECT_EQ(popup.card->GetInteger("isOpen"), 0);
}

}  // namespace
