// The guide in the real scene, from an empty data folder. The privacy popup stores the consent
// as "PrivacyPolicy" = 1 when the player accepts; these tests store it the same way.
#include <gtest/gtest.h>

#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/tutorial.h"
#include "tests/support/game_harness.h"

namespace {

class FirstRun : public ::testing::Test {
protected:
    // An empty data folder: no consent given yet, no tutorial done.
    FirstRun() { game.StartAsNewPlayer(); }
    Prefs& prefs() { return game.engine().prefs; }
    tutorial* Guide() { return game.scene().FindComponent<tutorial>(); }
    int Step() {
        tutorial* guide = Guide();
        return guide ? guide->popUpIndex : -1;
    }
    // Whether the pop-up of the step is the one on the screen.
    bool Showing(int step) {
        GameObject* panel = game.scene().Find("TutorialPopUp" + std::to_string(step));
        return panel && panel->activeSelf() &&
               panel->GetComponent<Animator>()->GetInteger("isOpened") == 1;
    }
    void Accept() { prefs().SetInt("PrivacyPolicy", 1); }
    void Type(const std::string& text) {
        game.scene().Find("DescriptionInput")->GetComponent<InputField>()->SetTextAsTyped(text);
    }
    // From the start of a load with the language picked to step 8, as the player does it.
    void PublishTheFirstVideo() {
        game.WaitForPopup();
        ASSERT_TRUE(game.Press("TutorialPopUp1Next"));
        game.WaitForPopup();
        ASSERT_TRUE(game.Press("TutorialPopUp2Next"));
        game.WaitForPopup();
        ASSERT_TRUE(game.Press("TutorialPopUp3Next"));
        game.Step(130);  // the publishing screen has gone off after its start-up
        ASSERT_EQ(Step(), 4);
        ASSERT_TRUE(game.Press("NewVidButton"));
        game.Step(30);
        ASSERT_EQ(Step(), 5);
        Type("My f");
        game.Step(2);
        ASSERT_EQ(Step(), 5) << "four letters are not enough";
        Type("My first");
        game.Step(2);
        ASSERT_EQ(Step(), 6);
        ASSERT_TRUE(Showing(6));
        ASSERT_TRUE(game.Press("ChooseVid"));
        ASSERT_EQ(Step(), 7);
        game.Step(1);  // the Publish control becomes pressable
        ASSERT_TRUE(game.Press("PublishButton"));
        game.Step(1);
        ASSERT_EQ(Step(), 8);
        ASSERT_EQ(game.state().videos.size(), 1u);
    }

    GameHarness game;
};

TEST_F(FirstRun, GoesFromTheConsentThroughPublishingToTheEndAndNeverShowsAgain) {
    game.Step(60);
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(game.scene().Find("StartTut")->activeSelf()) << "no consent yet";

    Accept();
    game.Step(1);
    EXPECT_TRUE(game.scene().Find("StartTut")->activeSelf());
    EXPECT_EQ(game.TextOf("StartTutTitle"), "Choose your language\nWybierz język");
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("StartTutPolish"));
    game.Step(2);  // the scene loads again at the end of the first, in Polish
    EXPECT_EQ(prefs().GetInt("language", 0), 1);
    EXPECT_EQ(prefs().GetInt("pickedLanguage", 0), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Showing(1));
    EXPECT_FALSE(game.scene().Find("StartTut")->activeSelf());
    EXPECT_EQ(game.TextOf("TutorialPopUp1NextText"), "Dalej");
    EXPECT_NE(game.TextOf("TutorialPopUp1Text").find("Witaj"), std::string::npos);
    EXPECT_EQ(game.state().money, 25) << "the first-run gift survives the language choice";

    PublishTheFirstVideo();
    EXPECT_EQ(game.state().money, 25) << "the first video is free";
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp8Next"));
    EXPECT_EQ(Step(), 9);
    // Each automatic step takes three seconds and the frame that sees the step before.
    game.Step(2 * 181 + 5);
    EXPECT_EQ(Step(), 11);
    EXPECT_EQ(prefs().GetInt("didTutorial", 0), 0);
    game.Step(181);
    EXPECT_EQ(Step(), 12);
    EXPECT_EQ(prefs().GetInt("didTutorial", 0), 1);
    game.Step(40);
    for (int step = 1; step <= 11; ++step)
        EXPECT_FALSE(game.scene().Find("TutorialPopUp" + std::to_string(step))->activeSelf());

    game.Restart();
    game.Step(2);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_EQ(game.scene().Find("StartTut"), nullptr);
    ASSERT_TRUE(game.Press("NewVidButton")) << "publishing works without the guide";
}

TEST_F(FirstRun, ARestartInTheMiddleBeginsAgainAtPopUpOneWithoutTheLanguageChoice) {
    Accept();
    game.Step(1);
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("StartTutEnglish"));
    game.Step(2);
    EXPECT_EQ(prefs().GetInt("language", 1), 0);
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp1Next"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp2Next"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp3Next"));
    game.Step(130);
    ASSERT_TRUE(game.Press("NewVidButton"));
    ASSERT_EQ(Step(), 5);

    game.Restart();
    game.Step(1);
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Showing(1));
    EXPECT_FALSE(game.scene().Find("StartTut")->activeSelf());
    EXPECT_NE(game.TextOf("TutorialPopUp1Text").find("Welcome"), std::string::npos);
}

TEST_F(FirstRun, APublishThatCannotGoThroughLeavesStepSeven) {
    Accept();
    prefs().SetInt("pickedLanguage", 1);
    game.Step(1);
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp1Next"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp2Next"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("TutorialPopUp3Next"));
    game.Step(130);
    ASSERT_TRUE(game.Press("NewVidButton"));
    game.Step(30);
    Type("Hello there");
    game.Step(1);
    ASSERT_TRUE(game.Press("ChooseVid"));
    ASSERT_EQ(Step(), 7);
    // A video from an earlier run makes this one cost $300, more than the player has: the
    // control takes the press, and nothing is published.
    game.state().CreateVideo(0, 0, 0, 0, 0, "older", false);
    game.Step(1);
    ASSERT_TRUE(game.Press("PublishButton"));
    EXPECT_EQ(game.state().videos.size(), 1u);
    EXPECT_EQ(Step(), 7);
}

TEST_F(FirstRun, EveryControlOfAPopUpThatNextMovesOnMovesTheGuideOn) {
    // A control that only hid such a pop-up would strand the guide at its step for the run.
    const auto controls = [&](int step) {
        std::vector<Button*> found;
        const auto walk = [&](auto&& self, GameObject& object) -> void {
            if (auto* button = object.GetComponent<Button>()) found.push_back(button);
            for (const auto& child : object.children())
                self(self, *child);
        };
        walk(walk, *game.scene().Find("TutorialPopUp" + std::to_string(step)));
        return found;
    };
    Accept();
    prefs().SetInt("pickedLanguage", 1);
    game.Step(130);
    for (int step : {1, 2, 3}) {
        ASSERT_EQ(Step(), step);
        const auto found = controls(step);
        ASSERT_EQ(found.size(), 1u) << "pop-up " << step << " offers only its Next";
        game.WaitForPopup();
        ASSERT_TRUE(game.engine().input.Press(*found.front()));
        EXPECT_EQ(Step(), step + 1);
    }
    game.Restart();
    game.Step(130);
    PublishTheFirstVideo();
    const auto found = controls(8);
    ASSERT_EQ(found.size(), 1u) << "pop-up 8 offers only its Next";
    game.WaitForPopup();
    ASSERT_TRUE(game.engine().input.Press(*found.front()));
    EXPECT_EQ(Step(), 9);
}

TEST_F(FirstRun, TheOpeningButtonAndPublishingDoNotMoveTheGuideOnOutOfTurn) {
    Accept();
    prefs().SetInt("pickedLanguage", 1);
    game.Step(130);
    ASSERT_EQ(Step(), 1);
    ASSERT_TRUE(game.Press("NewVidButton"));
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Showing(1));
}

}  // namespace
