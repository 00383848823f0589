/*
 * Drives the first-run guide through its whole course: consent, language choice, eleven numbered
 * pop-ups and the stored mark that it is finished. Preferences decide whether the guide starts and
 * in which language, ClickButton moves it from step to step, and frames of fixed length run the
 * fades and timed advances. The tests read the outcome from popUpIndex, from the animator
 * parameter of the panels and from didTutorial. Frame counts matter throughout, since fades and
 * advances are measured in seconds.
 */
#include "shell/tutorial.h"

#include <gtest/gtest.h>

#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "tests/support/test_engine.h"

namespace {

constexpr int kPops = 11;
// Twenty frames make one second, so the 3 s advance takes sixty frames and the 0.5 s fade takes
// ten.
constexpr float kFrame = 0.05f;

// A guide of eleven pop-ups and a language choice, each a panel with its own animator and
// hidden at first, on a bare scene. Nothing is stored yet.
class TutorialTest : public ::testing::Test {
protected:
    // Runs before the first frame, so the guide finds its panels in place when it sets up. The
    // English text carries the step number, while the Polish one is the same for each step.
    TutorialTest() {
        guide.startTut = &Panel("StartTut");
        for (int step = 1; step <= kPops; ++step) {
            Popup& panel = Panel("PopUp" + std::to_string(step));
            Text& text = panel.gameObject().AddComponent<Text>();
            guide.pops.push_back({&panel, &text, {"en " + std::to_string(step), "pl"}});
        }
    }
    Popup& Panel(const std::string& name) {
        GameObject& object = root.AddChild(name);
        Popup& panel = object.AddComponent<Popup>();
        panel.numericParameter = true;
        panel.fadeSeconds = 0.5f;
        panel.shade = &object.AddComponent<Animator>();
        object.SetActive(false);
        return panel;
    }
    void Step(int frames = 1) { t.backend->Step(frames, kFrame); }
    Prefs& prefs() { return t.engine().prefs; }
    // Reads the animator parameter and not the active flag, because a pop-up that is fading out is
    // still active though no longer shown.
    int Shown(const Popup& panel) const { return panel.shade->GetInteger("isOpened"); }
    // The steps whose pop-up is shown (parameter 1).
    std::vector<int> ShownSteps() const {
        std::vector<int> steps;
        // Steps count from 1 and pops from 0, so pops[j] belongs to step j + 1. An entry may have
        // no panel and is then passed over.
        for (int j = 0; j < kPops; ++j)
            if (const Popup* panel = guide.pops[j].PopUpObject; panel && Shown(*panel) == 1)
                steps.push_back(j + 1);
        return steps;
    }
    // Consent given and a language picked, as on the second load of a first run: the first
    // frame shows pop-up 1.
    void StartAtPopUpOne() {
        prefs().SetInt("PrivacyPolicy", 1);
        prefs().SetInt("pickedLanguage", 1);
        Step();
        ASSERT_EQ(guide.popUpIndex, 1);
    }
    // Asks for one number after another, since a number that skips ahead is refused. No frame runs
    // in between, so the fades of the pop-ups passed on the way are still pending on return.
    void GoTo(int step) {
        while (guide.popUpIndex < step)
            guide.ClickButton(guide.popUpIndex + 1);
    }

    // The order of these members matters: root is made from t and guide from root, and members are
    // initialised in the order they are declared.
    TestEngine t;
    GameObject& root = t.scene().CreateObject("tutorial");
    tutorial& guide = root.AddComponent<tutorial>();
};

TEST_F(TutorialTest, NothingShowsBeforeTheConsentAndTheChoiceOpensOnceTheFrameAfterIt) {
    // A stored 0 counts as no language picked: even after the consent below, the guide stays at 0.
    prefs().SetInt("pickedLanguage", 0);
    Step(100);
    EXPECT_EQ(Shown(*guide.startTut), 0);
    EXPECT_FALSE(guide.startTut->gameObject().activeSelf());
    EXPECT_EQ(guide.popUpIndex, 0);
    EXPECT_TRUE(ShownSteps().empty());

    prefs().SetInt("PrivacyPolicy", 1);
    Step();
    EXPECT_TRUE(guide.isOpened);
    EXPECT_TRUE(guide.startTut->gameObject().activeSelf());
    EXPECT_EQ(Shown(*guide.startTut), 1);

    guide.startTut->CloseUI();  // whatever hides it, the guide does not open it again
    Step(30);
    EXPECT_EQ(Shown(*guide.startTut), 0);
    EXPECT_EQ(guide.popUpIndex, 0) << "no language picked yet";
}

TEST_F(TutorialTest, OnlyConsentStoredAsOneCounts) {
    prefs().SetInt("PrivacyPolicy", 2);
    Step(5);
    EXPECT_EQ(Shown(*guide.startTut), 0);
    EXPECT_FALSE(guide.isOpened);
}

TEST_F(TutorialTest, APickedLanguageGoesStraightToPopUpOneWithTheChoiceGoneInTheSameFrame) {
    StartAtPopUpOne();
    EXPECT_FALSE(guide.startTut->gameObject().activeSelf());
    EXPECT_EQ(ShownSteps(), std::vector<int>{1});
    // With the fade still to run, the new pop-up must already be active in the frame that closed
    // the choice.
    EXPECT_TRUE(guide.pops[0].PopUpObject->gameObject().activeSelf());
    EXPECT_EQ(guide.pops[0].PopUpText->text, "en 1");
    Step(100);
    EXPECT_EQ(guide.popUpIndex, 1) << "pop-up 1 waits for its control";
}

TEST_F(TutorialTest, TheTextIsTheOneOfTheLanguageStoredWhenThePopUpShows) {
    StartAtPopUpOne();
    prefs().SetInt("language", 1);
    guide.ClickButton(2);
    EXPECT_EQ(guide.pops[1].PopUpText->text, "pl");
}

// A call for a number that does not follow the current step leaves the step and shows the
// current pop-up alone again.
struct StrayCall {
    int at;
    int asked;
};

class StrayCalls : public TutorialTest, public ::testing::WithParamInterface<StrayCall> {};

TEST_P(StrayCalls, LeaveTheStepAndShowItsPopUpAlone) {
    const StrayCall c = GetParam();
    StartAtPopUpOne();
    GoTo(c.at);
    // Index c.at is the pop-up after the current one: at step 5 it opens pops[5], which is pop-up
    // 6. The remainder keeps the index in range by wrapping step 11 to the first entry.
    guide.pops[c.at % kPops].PopUpObject->OpenUI();  // another pop-up left showing
    guide.ClickButton(c.asked);
    EXPECT_EQ(guide.popUpIndex, c.at);
    EXPECT_EQ(ShownSteps(), std::vector<int>{c.at});
    EXPECT_EQ(prefs().GetInt("didTutorial", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, StrayCalls,
                         ::testing::Values(StrayCall{1, 3}, StrayCall{1, 1}, StrayCall{5, 4},
                                           StrayCall{5, 7}, StrayCall{6, 0}, StrayCall{8, -1}));

TEST_F(TutorialTest, AHiddenPopUpLeavesTheScreenAfterItsFadeUnlessShownAgain) {
    StartAtPopUpOne();
    guide.ClickButton(2);
    GameObject& first = guide.pops[0].PopUpObject->gameObject();
    EXPECT_TRUE(first.activeSelf()) << "still fading out";
    // Eleven frames are 0.55 s, just past the fade of 0.5 s.
    Step(11);
    EXPECT_FALSE(first.activeSelf());

    // Steps 6 and 7 can come within the fade of the hide that step 5 gave pop-up 7.
    GoTo(6);
    Step(2);
    guide.ClickButton(7);
    // Twenty frames are 1 s, twice the fade, so a switch-off left over from the earlier hide would
    // have come due by now.
    Step(20);
    EXPECT_TRUE(guide.pops[6].PopUpObject->gameObject().activeSelf());
    EXPECT_EQ(ShownSteps(), std::vector<int>{7});
}

TEST_F(TutorialTest, TurnOffHidesAPopUpAndLeavesTheStep) {
    StartAtPopUpOne();
    guide.TurnOff(guide.pops[0].PopUpObject);
    // A null panel is accepted and changes nothing.
    guide.TurnOff(nullptr);
    Step(20);
    EXPECT_TRUE(ShownSteps().empty());
    EXPECT_FALSE(guide.pops[0].PopUpObject->gameObject().activeSelf());
    EXPECT_EQ(guide.popUpIndex, 1);
}

TEST_F(TutorialTest, StepNineMovesOnByItselfEveryThreeSecondsToTheEnd) {
    StartAtPopUpOne();
    GoTo(9);
    const auto& routines = t.scene().routines();
    // Each step is seen on sixty frames, 2.95 s, before the one after it comes.
    Step(60);
    EXPECT_EQ(routines.RoutineCount(), 1u) << "step 10 is scheduled once";
    EXPECT_TRUE(guide.was9);
    EXPECT_EQ(guide.popUpIndex, 9);
    // Frame 61 since step 9 was reached. The wait began on the first of them, and sixty more
    // frames of 0.05 s make up the 3 s.
    Step();
    EXPECT_EQ(guide.popUpIndex, 10);
    EXPECT_EQ(ShownSteps(), std::vector<int>{10});
    Step(60);
    EXPECT_EQ(routines.RoutineCount(), 1u);
    EXPECT_EQ(guide.popUpIndex, 10);
    Step();
    EXPECT_EQ(guide.popUpIndex, 11);
    EXPECT_EQ(prefs().GetInt("didTutorial", 0), 0);
    Step(60);
    EXPECT_EQ(guide.popUpIndex, 11);
    Step();
    EXPECT_EQ(guide.popUpIndex, 12);
    EXPECT_EQ(prefs().GetInt("didTutorial", 0), 1) << "the call of 12 ends the guide";
    EXPECT_TRUE(ShownSteps().empty());
    EXPECT_TRUE(guide.was11);
    // Five seconds is longer than one advance, so a further one would show up here as a routine or
    // a reopened choice.
    Step(100);
    EXPECT_EQ(routines.RoutineCount(), 0u);
    EXPECT_EQ(Shown(*guide.startTut), 0);
}

TEST_F(TutorialTest, AnAdvanceThatComesAfterThePlayerMovedOnIsIgnored) {
    StartAtPopUpOne();
    GoTo(9);
    Step();
    // The advance to 10 was scheduled on the frame before, and this click does not cancel it. It
    // stays pending beside the advance to 11 that the next frame schedules.
    guide.ClickButton(10);  // a control got there first
    Step(40);               // 2 s: the advance to 11 is due in 1 s more
    EXPECT_EQ(guide.popUpIndex, 10);
    Step(20);  // the first advance, with 10, fires now and changes nothing
    EXPECT_EQ(guide.popUpIndex, 10);
    // The advance to 11 was scheduled one frame after the first, so it falls due on the first of
    // these thirty frames. The one to 12 is still well ahead when they end.
    Step(30);
    EXPECT_EQ(guide.popUpIndex, 11);
}

TEST_F(TutorialTest, ANumberPastTheLastPopUpEndsTheGuideWithoutMovingIt) {
    StartAtPopUpOne();
    GoTo(3);
    // From step 3 the number 12 stores the end but leaves popUpIndex alone. Reached in order from
    // step 11, the same number also moves the index to 12.
    guide.ClickButton(kPops + 1);
    EXPECT_EQ(prefs().GetInt("didTutorial", 0), 1);
    EXPECT_EQ(guide.popUpIndex, 3);
    EXPECT_EQ(ShownSteps(), std::vector<int>{3});
    Step();
    EXPECT_EQ(Shown(*guide.startTut), 0) << "the choice is held closed once finished";
}

TEST_F(TutorialTest, APopUpWithoutAPanelIsSkipped) {
    guide.pops[1].PopUpObject = nullptr;
    StartAtPopUpOne();
    guide.ClickButton(2);
    // The step is still counted although it has nothing to show, so the next number in order is 3.
    EXPECT_EQ(guide.popUpIndex, 2);
    EXPECT_TRUE(ShownSteps().empty());
    guide.ClickButton(3);
    EXPECT_EQ(ShownSteps(), std::vector<int>{3});
}

TEST_F(TutorialTest, AFinishedGuideRemovesItselfAtSetUp) {
    TestEngine other;
    other.engine().prefs.SetInt("didTutorial", 1);
    GameObject& object = other.scene().CreateObject("tutorial");
    object.AddComponent<tutorial>();
    // Taken before the frame, because that frame destroys the object and the reference must not be
    // used afterwards.
    const uint64_t id = object.id();
    other.backend->Step(1, kFrame);
    EXPECT_EQ(other.scene().FindById(id), nullptr);

    Step();
    EXPECT_NE(t.scene().FindById(root.id()), nullptr) << "an unfinished one stays";
}

}  // namespace
