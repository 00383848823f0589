// The guide points at what it speaks of: at every step the pop-up leaves the controls it names
// in view and pressable, and its arrow stands by the one it asks for, clear of the pop-up and
// of the control. Played from a first start as a player goes through it, on phones of every
// shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/tutorial.h"
#include "tests/support/game_harness.h"

namespace {

struct Phone {
    int width, height;
};

// What a step speaks of, and the one control its arrow points at (null for none).
struct StepControls {
    // Compared with the tutorial's popUpIndex and also appended to "TutorialPopUp" to find the
    // step's card, so it must match both.
    int step;
    std::vector<const char*> named;
    const char* pointed;
};

// Steps 1 and 8 have no row, as the test only presses Next on them; at step 11 it checks by itself
// that the arrow is gone.
const std::vector<StepControls> kSteps = {
    {2, {"MoneyText", "bRevenue", "LevelBadge"}, nullptr},
    {3, {"HomeButton", "UpgradesButton", "NewVidButton", "DealsButton", "ProfileButton"}, nullptr},
    {4, {"NewVidButton"}, "NewVidButton"},
    {5, {"DescriptionInput"}, "DescriptionInput"},
    {6, {"TypesView"}, "TypesView"},
    {7, {"PublishButton"}, "PublishButton"},
    {9, {"bRevenue"}, "bRevenue"},
    {10, {"UpgradesButton"}, "UpgradesButton"},
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: with spans 0
// to 10 and 10 to 20, 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Climbs from the object to its ancestors, so a hit on a button's label counts as a hit on the
// button. A null object, for a point where nothing was hit, gives false.
bool Under(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

class GuidePointer : public ::testing::TestWithParam<Phone> {
protected:
    GuidePointer() : game(1, GetParam().width, GetParam().height) {
        game.StartAsNewPlayer();
        game.engine().prefs.SetInt("PrivacyPolicy", 1);
        game.Step(1);
        game.WaitForPopup();
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(game.Press("StartTutEnglish"));
        game.Step(2);
    }
    Vec2 Screen() const { return {float(GetParam().width), float(GetParam().height)}; }
    // A missing object fails the test and yields an empty rectangle, so the name is reported
    // instead of a null pointer being followed.
    Rect Area(const char* name) {
        GameObject* object = game.scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? PlacementOf(*object, Screen()).rect : Rect{};
    }
    // The tutorial's current step number, not to be confused with game.Step(n), which runs n
    // frames.
    int Step() { return game.scene().FindComponent<tutorial>()->popUpIndex; }
    // Everything the step speaks of is clear of its pop-up, and a press on a control's middle
    // reaches it; the arrow stands by the control it points at.
    void Check(const StepControls& controls) {
        SCOPED_TRACE("step " + std::to_string(controls.step));
        // A fatal failure leaves only Check; the test body carries on with its next press.
        ASSERT_EQ(Step(), controls.step);
        const std::string popUp = "TutorialPopUp" + std::to_string(controls.step);
        const Rect card = Area(popUp.c_str());
        for (const char* name : controls.named) {
            const Rect control = Area(name);
            EXPECT_FALSE(Overlap(card, control)) << popUp << " covers " << name;
            GameObject& object = *game.scene().Find(name);
            // Named objects that are neither a button nor an input field, such as a plain text,
            // are only checked for being uncovered.
            if (object.GetComponent<Button>() || object.GetComponent<InputField>()) {
                EXPECT_TRUE(Under(TopmostAt(game.scene(), Screen(), control.Centre()), object))
                    << "a press on " << name << " does not reach it";
            }
        }
        ASSERT_NE(game.scene().Find("GuideArrow"), nullptr);
        GameObject& arrow = *game.scene().Find("GuideArrow");
        if (!controls.pointed) {
            EXPECT_FALSE(arrow.activeInHierarchy()) << "the arrow points at nothing here";
            return;
        }
        ASSERT_TRUE(arrow.activeInHierarchy());
        const Rect at = PlacementOf(arrow, Screen()).rect;
        const Rect control = Area(controls.pointed);
        EXPECT_FALSE(Overlap(at, card)) << "the pop-up hides the arrow";
        EXPECT_FALSE(Overlap(at, control)) << "the arrow hides " << controls.pointed;
        // With its middle within the control's width and no overlap allowed, the arrow has to
        // stand above or below the control, not beside it.
        EXPECT_GE(at.Centre().x, control.x);
        EXPECT_LE(at.Centre().x, control.x + control.width);
        const float scale = Screen().x / 1080;
        // Takes the gap on whichever side the arrow is. For a control at y 100, 50 high, and an
        // arrow at y 170, 60 high, the two distances are |170 - 150| = 20 and |100 - 230| = 130,
        // so apart is 20. The limit grows with the screen: 40 pixels at 1080 across, about 27 at
        // 720.
        const float apart = std::min(std::abs(at.y - (control.y + control.height)),
                                     std::abs(control.y - (at.y + at.height)));
        EXPECT_LE(apart, 40 * scale) << "the arrow stands by " << controls.pointed;
    }
    // A step with no row in kSteps passes without a check, so a new call needs its row there.
    void CheckStep(int step) {
        for (const StepControls& controls : kSteps)
            if (controls.step == step) Check(controls);
    }
    GameHarness game;
};

TEST_P(GuidePointer, EachStepLeavesWhatItSpeaksOfInViewAndPointsAtWhatItAsksFor) {
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp1Next"));
    game.WaitForPopup();
    CheckStep(2);
    ASSERT_TRUE(game.Press("TutorialPopUp2Next"));
    game.WaitForPopup();
    CheckStep(3);
    ASSERT_TRUE(game.Press("TutorialPopUp3Next"));
    game.Step(130);  // the publishing screen has gone off after its start-up
    CheckStep(4);
    ASSERT_TRUE(game.Press("NewVidButton"));
    game.Step(40);
    CheckStep(5);
    // From here on the guide advances by what the player does: typing a description is enough to
    // move from step 5 to 6, with no press.
    game.scene().Find("DescriptionInput")->GetComponent<InputField>()->SetTextAsTyped("My first");
    game.Step(40);
    CheckStep(6);
    ASSERT_TRUE(game.Press("ChooseVid"));
    game.Step(40);
    CheckStep(7);
    ASSERT_TRUE(game.Press("PublishButton"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp8Next"));
    game.Step(40);
    CheckStep(9);
    // Nothing is pressed between steps 9, 10 and 11; they pass with time. At 60 frames a second,
    // 181 frames are just over three seconds.
    game.Step(181);
    CheckStep(10);
    game.Step(181);
    ASSERT_EQ(Step(), 11);
    EXPECT_FALSE(game.scene().Find("GuideArrow")->activeInHierarchy());
}

// 1080x1920 is 16:9; the other three are 20:9 at different widths, which separates faults of shape
// from faults of scale.
INSTANTIATE_TEST_SUITE_P(Phones, GuidePointer,
                         ::testing::Values(Phone{720, 1600}, Phone{1080, 1920}, Phone{1080, 2400},
                                           Phone{1440, 3200}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence "720x1600" with a letter x.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The arrow bobs toward its control, and stands still for a player who asked for reduced
// motion.
class GuideArrowMotion : public ::testing::TestWithParam<bool> {};

// Goes by the same presses as the guide's walk-through to step 4, the first one with an arrow, and
// sets the motion preference before the first frame runs.
TEST_P(GuideArrowMotion, BobsUnlessMotionIsReduced) {
    const bool reduced = GetParam();
    GameHarness game;
    game.StartAsNewPlayer();
    game.engine().prefs.SetInt("PrivacyPolicy", 1);
    game.engine().prefs.SetInt("comfortReducedMotion", reduced ? 1 : 0);
    game.Step(1);
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("StartTutEnglish"));
    game.Step(2);
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp1Next"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp2Next"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp3Next"));
    game.Step(130);
    GameObject& arrow = *game.scene().Find("GuideArrow");
    ASSERT_TRUE(arrow.activeInHierarchy());
    float lowest = arrow.transform.position.y, highest = lowest;
    // Samples a full second frame by frame, since two single readings of a bobbing arrow could
    // happen to be at the same height.
    for (int frame = 0; frame < 60; ++frame) {
        game.Step();
        lowest = std::min(lowest, arrow.transform.position.y);
        highest = std::max(highest, arrow.transform.position.y);
    }
    if (reduced)
        EXPECT_EQ(lowest, highest) << "the arrow moves with reduced motion on";
    else
        EXPECT_GT(highest - lowest, 10) << "the arrow stands still";
}

INSTANTIATE_TEST_SUITE_P(Motion, GuideArrowMotion, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

}  // namespace
