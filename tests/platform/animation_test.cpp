/*
 * Steps an engine by chosen frame times and compares the transform and group alpha an Animator
 * produces with values worked out by hand. A toggle moves between two poses as its parameter
 * changes, while a state plays its timed keys once when asked. Poses are relative to the object's
 * resting transform: offsets add to its position and scales multiply its scale. The frame that
 * notices a toggle's change does not advance it, whereas a state advances in the first frame after
 * Play().
 */
#include "platform/core/animation.h"

#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "tests/support/test_engine.h"

namespace {

// A popup that slides up 400 units and fades in while "isOpened" reads true.
class PopupTween : public ::testing::Test {
protected:
    PopupTween() {
        // Set before the first frame, so this is the resting place the poses are measured from.
        popup.transform.position = {10, 20, 0};
        // The open pose comes before the closed one; the closed one lies 400 below at alpha 0.
        animator.AddToggle({"isOpened", Pose{}, Pose{{0, -400}, {1, 1}, 0}, 0.5f, Ease::Linear});
    }
    void Step(int frames, float dt = 0.1f) { t.backend->Step(frames, dt); }
    float Alpha() const { return GroupAlpha(popup); }

    // Declared first because the two references below are initialised from it, in order of
    // declaration.
    TestEngine t;
    GameObject& popup = t.scene().CreateObject("Popup");
    Animator& animator = popup.AddComponent<Animator>();
};

TEST_F(PopupTween, StartsClosedAndSlidesInHalfwayAtHalfTheDuration) {
    // The first frame puts the popup straight into its closed pose, without a slide.
    Step(1);
    EXPECT_FLOAT_EQ(popup.transform.position.y, 20 - 400);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    animator.SetBool("isOpened", true);
    Step(1);         // the change is seen
    Step(2);         // 0.2 of 0.5 s
    Step(1, 0.05f);  // 0.25 s: halfway
    EXPECT_NEAR(popup.transform.position.y, 20 - 200, 0.01);
    EXPECT_NEAR(Alpha(), 0.5f, 0.001);
    EXPECT_FLOAT_EQ(popup.transform.position.x, 10) << "only the animated axis moves";
    // A full second, well past the 0.25 s that remain, so the tween has to stop at its end.
    Step(10);
    EXPECT_FLOAT_EQ(popup.transform.position.y, 20);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(PopupTween, AnIntegerOneOpensItAndClearingItSlidesBackFromWhereItStands) {
    Step(1);
    animator.SetInteger("isOpened", 1);
    // The first frame only sees the change, so three of 0.1 s count. With 40% of 400 left to go, y
    // is 20 - 160.
    Step(4);  // 0.3 s into the opening: 60% of the way
    const float partway = popup.transform.position.y;
    EXPECT_NEAR(partway, 20 - 160, 0.01);
    animator.SetInteger("isOpened", 0);
    Step(1);
    EXPECT_FLOAT_EQ(popup.transform.position.y, partway) << "no jump when reversed";
    Step(10);
    EXPECT_FLOAT_EQ(popup.transform.position.y, 20 - 400);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(PopupTween, AGroupFadesItsWholeSubtree) {
    GameObject& label = popup.AddChild("Label");
    Step(1);
    animator.SetBool("isOpened", true);
    Step(1);
    // Two frames of 0.125 s make 0.25 of 0.5 s, halfway.
    Step(2, 0.125f);
    EXPECT_NEAR(GroupAlpha(label), 0.5f, 0.001);
}

TEST(AnimatorState, AClickPopsTheScaleAndSettlesBack) {
    TestEngine t;
    GameObject& button = t.scene().CreateObject("Button");
    button.transform.scale = {2, 2, 1};
    auto& animator = button.AddComponent<Animator>();
    // Each key is a time and a pose. The peak of 1.2 multiplies the resting scale of 2, giving
    // 2.4.
    animator.AddState("click", {{0, Pose{}}, {0.1f, Pose{{}, {1.2f, 1.2f}}}, {0.2f, Pose{}}});
    t.backend->Step(1, 0.05f);
    EXPECT_FLOAT_EQ(button.transform.scale.x, 2) << "no pop before the state plays";
    animator.Play("click");
    t.backend->Step(1, 0.1f);
    EXPECT_NEAR(button.transform.scale.x, 2.4f, 1e-4);
    EXPECT_NEAR(button.transform.scale.y, 2.4f, 1e-4);
    t.backend->Step(2, 0.1f);
    EXPECT_FLOAT_EQ(button.transform.scale.x, 2);
    EXPECT_EQ(button.GetComponent<CanvasGroup>(), nullptr) << "no fade, no group";
}

TEST(AnimatorState, WithoutTweensGameCodeKeepsTheTransform) {
    TestEngine t;
    GameObject& object = t.scene().CreateObject("Bar");
    object.AddComponent<Animator>();
    t.backend->Step(1);
    // An Animator without toggles or states must not write the transform, or this value would be
    // lost in the next frame.
    object.transform.scale.x = 0.3f;
    t.backend->Step(1);
    EXPECT_FLOAT_EQ(object.transform.scale.x, 0.3f);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, MapsProgress) {
    EXPECT_NEAR(Eased(GetParam().ease, GetParam().t), GetParam().expected, 1e-4);
}

// InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. OutBack passes 1 before settling, and progress of 2
// is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::OutBack, 1, 1},
                      EaseCase{Ease::OutBack, 0, 0}, EaseCase{Ease::OutBack, 0.6f, 1.0994f},
                      EaseCase{Ease::Linear, 2, 1}));

}  // namespace

TEST(AnimatorState, ASettledControllerPlaysAgainAndFollowsItsParameter) {
    TestEngine t;
    GameObject& button = t.scene().CreateObject("Button");
    auto& animator = button.AddComponent<Animator>();
    animator.AddState("click", {{0, Pose{}}, {0.1f, Pose{{}, {1.5f, 1.5f}}}, {0.2f, Pose{}}});
    animator.AddToggle({"isOpened", Pose{{0, 100}}, Pose{}, 0.2f});
    // Both tweens are at rest by now, so what follows shows that a settled Animator wakes for a
    // state and for a parameter.
    t.backend->Step(10, 0.1f);  // settled long ago
    animator.Play("click");
    t.backend->Step(1, 0.1f);
    EXPECT_NEAR(button.transform.scale.x, 1.5f, 1e-4);
    t.backend->Step(5, 0.1f);
    EXPECT_FLOAT_EQ(button.transform.scale.x, 1);
    animator.SetBool("isOpened", true);
    // One frame sees the change and two cover the 0.2 s.
    t.backend->Step(3, 0.1f);
    EXPECT_FLOAT_EQ(button.transform.position.y, 100);
}
