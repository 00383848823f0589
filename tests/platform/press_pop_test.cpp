/*
 * Presses a button on a test engine and follows its control's scale frame by frame as it dips and
 * returns. The fixture starts the pop from the button's feedback hook, while a listener records
 * the scale it sees, which shows the order of the two. The tests then step 0.02 s frames and
 * compare the transform with its starting values.
 */
#include "platform/core/press_pop.h"

#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "tests/support/test_engine.h"

namespace {

// A control at twice its size, placed by code, that pops when pressed.
class PressPopTest : public ::testing::Test {
protected:
    PressPopTest() {
        control.transform.scale = {2, 2, 1};
        control.transform.position = {30, 40, 0};
        button.feedback = [this] { pop.Play(); };
        button.AddListener("Some.Operation",
                           [this] { scaleWhenCalled = control.transform.scale.x; });
        Step(1);
    }
    void Step(int frames, float dt = 0.02f) { t.backend->Step(frames, dt); }

    TestEngine t;
    // Member initialisers run in declaration order, so the engine must stand above the control and
    // the control above its two components.
    GameObject& control = t.scene().CreateObject("Control");
    Button& button = control.AddComponent<Button>();
    PressPop& pop = control.AddComponent<PressPop>();
    float scaleWhenCalled = 0;
};

TEST_F(PressPopTest, ThePressDipsTheControlAndItSpringsBackToItsOwnSize) {
    ASSERT_TRUE(button.Press());
    EXPECT_FLOAT_EQ(scaleWhenCalled, 2) << "the feedback starts before the listeners run";
    EXPECT_TRUE(pop.playing());
    Step(3);  // 0.06 s: at the bottom of the dip
    // The dip is measured against the control's own scale of 2, so the limit here is 1.86.
    EXPECT_LT(control.transform.scale.x, 2 * 0.93f);
    EXPECT_FLOAT_EQ(control.transform.scale.x, control.transform.scale.y);
    Step(10);
    EXPECT_FALSE(pop.playing());
    EXPECT_EQ(control.transform.scale, (Vec3{2, 2, 1}));
    // Only the scale moves: code that places the control keeps it where it put it.
    EXPECT_EQ(control.transform.position, (Vec3{30, 40, 0}));
}

TEST_F(PressPopTest, PressesInQuickSuccessionNeverShrinkTheControlForGood) {
    for (int i = 0; i < 5; ++i) {
        button.Press();
        Step(2);
    }
    // The presses come 0.04 s apart, before the 0.06 s bottom of a dip. A pop that took the
    // shrunken scale as its resting size would end below 2.
    EXPECT_LT(control.transform.scale.x, 2);
    Step(20);
    EXPECT_EQ(control.transform.scale, (Vec3{2, 2, 1}));
}

TEST_F(PressPopTest, AControlThatCannotBePressedGivesNoFeedback) {
    button.interactable = false;
    EXPECT_FALSE(button.Press());
    EXPECT_FALSE(pop.playing());
    control.SetActive(false);
    button.interactable = true;
    EXPECT_FALSE(button.Press());
    EXPECT_FALSE(pop.playing());
}

}  // namespace
