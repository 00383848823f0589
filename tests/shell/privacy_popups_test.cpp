// The privacy consent, the maker's games popup and the connectivity check.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/animation.h"
#include "platform/local/scripted_http.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "shell/internet_connection.h"
#include "shell/popup.h"
#include "shell/privacy_policy_ui.h"
#include "shell/social_handler.h"
#include "tests/support/game_harness.h"
#include "tests/support/test_engine.h"

namespace {

// Plays the consent layer inside the whole game. The harness otherwise stands for a player who has
// finished the tutorial, so the fixture asks for a new player before the first frame, then waits
// until the layer is open. Each test therefore begins with the question on screen.
class PrivacyTest : public ::testing::Test {
protected:
    PrivacyTest() {
        game.StartAsNewPlayer();
        game.Step(1);
        game.WaitForPopup();
    }
    // Looked up anew on each call, so it still works after a restart has rebuilt the scene. Find
    // also returns inactive objects, which lets a test ask whether the layer has been switched
    // off.
    GameObject& Canvas() { return *game.scene().Find("PrivacyPolicyCanvas"); }
    // The animator's flag falls as soon as the player accepts, while the object itself stays
    // active until the closing time has passed. Tests check the two separately.
    bool Opened() { return Canvas().GetComponent<Animator>()->GetBool("isOpened"); }

    GameHarness game;
};

TEST_F(PrivacyTest, TheFirstStartAsksAndAcceptingStoresTheConsentThenRemovesTheLayer) {
    EXPECT_TRUE(Opened());
    EXPECT_TRUE(Canvas().activeSelf());
    EXPECT_EQ(game.engine().prefs.GetInt("PrivacyPolicy", 0), 0);
    // Ten seconds at 60 frames a second, to show that the layer does not close by itself.
    game.Step(600);
    EXPECT_TRUE(Opened()) << "there is no way round it but to accept";

    ASSERT_TRUE(game.Press("PrivacyAcceptButton"));
    EXPECT_FALSE(Opened());
    EXPECT_EQ(game.engine().prefs.GetInt("PrivacyPolicy", 0), 1);
    EXPECT_TRUE(game.scene().FindComponent<PrivacyPolicyUI>()->accepted);
    // Together with the next step this makes 110 + 10 = 120 frames, the 2 s after which the layer
    // must be inactive.
    game.Step(60 + 50);  // 1.83 s
    game.Step(10);       // 2 s
    EXPECT_FALSE(Canvas().activeSelf());
}

TEST_F(PrivacyTest, AnAcceptedPolicyClosesAtOnceOnTheNextStart) {
    ASSERT_TRUE(game.Press("PrivacyAcceptButton"));
    // The stored consent needs a frame to reach the disk before the restart reads it back.
    game.Step(1);
    game.Restart();
    game.Step(1);
    EXPECT_FALSE(Opened());
    EXPECT_FALSE(game.Press("PrivacyAcceptButton")) << "nothing to accept any more";
    game.Step(120);
    EXPECT_FALSE(Canvas().activeSelf());
}

TEST_F(PrivacyTest, TheReadButtonOpensThePolicyPage) {
    ASSERT_TRUE(game.Press("PrivacyReadButton"));
    // The expected address comes from the same config the game reads, so a changed address needs
    // no change here, as long as it still ends in the policy page's name.
    const std::string address = game.content().config["privacyPolicyAddress"];
    EXPECT_EQ(game.browser().opened, std::vector<std::string>{address});
    EXPECT_TRUE(address.ends_with("/privacy.html"));
    EXPECT_TRUE(Opened()) << "reading is not accepting";
}

// The social popup on its own, drawn with the engine's random numbers.
class SocialPopupTest : public ::testing::Test {
protected:
    // The seed is set before the handler exists, so a Random with the same seed in the test gives
    // the same draws in the same order. The popup starts inactive, and the handler's fields are
    // filled before the first frame runs.
    void Build(uint64_t seed) {
        t.engine().platform.random.Seed(seed);
        GameObject& popupObject = t.scene().CreateObject("SocialPopup");
        popup = &popupObject.AddComponent<Popup>();
        popupObject.SetActive(false);
        handler = &t.scene().CreateObject("SocialHandler").AddComponent<SocialHandler>();
        handler->popup = popup;
        handler->clickerAddress = "https://store.example/clicker";
    }

    TestEngine t;
    // Both point into the scene owned by t and are null until Build runs. Loading another scene
    // makes them stale, so Build has to follow each load.
    Popup* popup = nullptr;
    SocialHandler* handler = nullptr;
};

// Repeats the handler's draws with a second generator and compares. The first draw gives 0 to 10:
// with 0 to 7 the popup stays away, with 8, 9 or 10 it comes, which is 3 of 11.
TEST_F(SocialPopupTest, ComesInThreeRunsOfElevenAndOpensOnceAtItsDrawnSecond) {
    int shown = 0, hidden = 0;
    // Stops once both outcomes have been seen twice, and after 40 seeds at the latest.
    for (uint64_t seed = 1; seed <= 40 && (shown < 2 || hidden < 2); ++seed) {
        SCOPED_TRACE(seed);
        Random expected(seed);
        const int draw = expected.Range(0, 11);
        t.scene().Load([](Scene&) {});
        Build(seed);
        // The first frame makes the draws and already counts down its own half second, hence the
        // 0.5 taken off the timer below.
        t.backend->Step(1, 0.5f);
        if (draw <= 7) {
            ++hidden;
            EXPECT_FALSE(handler->gameObject().activeSelf());
            // 300 s is longer than the longest wait that could have been drawn, so a popup that
            // was merely late would show up here.
            t.backend->Step(300, 1);
            EXPECT_FALSE(popup->gameObject().activeSelf());
            continue;
        }
        ++shown;
        // The second draw is made only when the popup is to come, so it must stay in this branch
        // to match the handler. For 60 s, the first frame and 119 more of half a second bring the
        // timer to exactly 0.
        const int seconds = expected.Range(60, 120);
        EXPECT_FLOAT_EQ(handler->_timer, static_cast<float>(seconds) - 0.5f);
        // The timer reaches 0 at the drawn second; the popup opens on the frame after.
        t.backend->Step(2 * seconds - 1, 0.5f);
        EXPECT_FLOAT_EQ(handler->_timer, 0);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        t.backend->Step(1, 0.5f);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_FALSE(handler->isTicking);
        popup->CloseUI();
        t.backend->Step(100, 1);
        EXPECT_FALSE(popup->IsOpen()) << "once a run";
    }
    // Without these counts the test could pass with one of the branches hardly run, should the
    // seeds run out first.
    EXPECT_GE(shown, 2);
    EXPECT_GE(hidden, 2);
}

TEST_F(SocialPopupTest, ClosingRemovesItASecondLaterAndTheClickerLinkIsLogged) {
    Build(1);
    // Opened directly, so the outcome of the draw plays no part in this test.
    handler->OpenUI();
    handler->OpenVexloClicker();
    EXPECT_EQ(t.backend->browser().opened,
              std::vector<std::string>{"https://store.example/clicker"});
    EXPECT_TRUE(t.engine().log.Contains("click vexlo"));
    handler->CloseUI();
    t.backend->Step(1, 0.9f);
    EXPECT_NE(t.scene().Find("SocialPopup"), nullptr);
    // Brings the time since closing from 0.9 s to 1.1 s, past the second. The popup and its
    // handler are then gone from the scene, not just inactive.
    t.backend->Step(2, 0.1f);
    EXPECT_EQ(t.scene().Find("SocialPopup"), nullptr);
    EXPECT_EQ(t.scene().Find("SocialHandler"), nullptr);
}

// The connectivity check on its own, against the engine's scripted web client.
class ConnectionTest : public ::testing::Test {
protected:
    // The warning popup keeps its open state as an integer on the shade's animator, which is what
    // Warning() reads. The client is set offline before any frame runs, so the first check already
    // fails.
    ConnectionTest() {
        GameObject& warning = t.scene().CreateObject("NoConnection");
        ui = &warning.AddComponent<Popup>();
        ui->numericParameter = true;
        ui->shade = &warning.AddComponent<Animator>();
        check = &t.scene().CreateObject("InternetConnection").AddComponent<InternetConnection>();
        check->UI = ui;
        check->checkAddress = "http://always.example/";
        Online(false);
    }
    void Online(bool online) {
        http().responder = online ? ScriptedHttp::Responder([](const std::string&) {
            return HttpResult{true, "", "<html>"};
        })
                                  : ScriptedHttp::Offline("no route to host");
    }
    ScriptedHttp& http() { return t.engine().scriptedHttp; }
    int Warning() const { return ui->shade->GetInteger("isOpened"); }
    // A quarter second has an exact binary form, so the timer loses nothing to rounding and the
    // frame counts in the tests are exact.
    void Step(int frames, float dt = 0.25f) { t.backend->Step(frames, dt); }

    TestEngine t;
    Popup* ui = nullptr;
    InternetConnection* check = nullptr;
};

TEST_F(ConnectionTest, OfflineWarnsAndRetriesEveryFiveSecondsThenEveryThirtyOnceBack) {
    // Frames of a quarter second: the timer reaches 0 exactly, and a check starts on the frame
    // after the one that took it below 0.
    Step(1);
    EXPECT_TRUE(http().asked.empty()) << "the first frame only counts the timer down";
    Step(1);
    ASSERT_EQ(http().asked.size(), 1u);
    EXPECT_EQ(http().asked[0], "http://always.example/");
    EXPECT_EQ(Warning(), 1);
    EXPECT_FLOAT_EQ(check->timer, 5);
    // 5 s are 20 frames down to 0; the 21st takes the timer below 0 and the 22nd sends the next
    // check.
    Step(21);
    EXPECT_EQ(http().asked.size(), 1u);
    Step(1);
    EXPECT_EQ(http().asked.size(), 2u) << "5 s after a failure";
    EXPECT_EQ(Warning(), 1) << "still offline";

    Online(true);
    Step(22);
    EXPECT_EQ(http().asked.size(), 3u);
    EXPECT_EQ(Warning(), 0);
    EXPECT_FLOAT_EQ(check->timer, 30);
    // The same count for 30 s: 120 frames to 0, one more to pass it, and the check on the 122nd.
    Step(121);
    EXPECT_EQ(http().asked.size(), 3u);
    Step(1);
    EXPECT_EQ(http().asked.size(), 4u) << "30 s after an answer";
}

TEST_F(ConnectionTest, AStalledCheckIsJoinedByANewOneEveryFrameAndTheLastAnswerDecides) {
    http().responder = nullptr;  // no answers yet
    // The first frame only counts down; the other three each send a check, because the timer is
    // not set again until an answer comes.
    Step(4);
    EXPECT_EQ(http().waiting(), 3u);
    Online(true);
    Step(1);
    EXPECT_EQ(Warning(), 0);
    EXPECT_FLOAT_EQ(check->timer, 30);
}

TEST_F(ConnectionTest, NoRequestIsSentOnceTheTutorialIsDone) {
    Step(2);
    ASSERT_EQ(http().asked.size(), 1u);
    t.engine().prefs.SetInt("didTutorial", 1);
    // 250 s. With a retry every 22 frames, about 45 more checks would have gone out.
    Step(1000);
    EXPECT_EQ(http().asked.size(), 1u);
    EXPECT_EQ(Warning(), 1) << "the warning keeps its state until the next load";
}

// Other requests may be sent during these 600 frames, so the addresses are compared instead of
// expecting an empty list.
TEST(ConnectionGame, AFinishedTutorialSendsNoCheckFromTheStart) {
    GameHarness game;  // a player who finished the tutorial
    game.Step(600);
    for (const std::string& url : game.engine().scriptedHttp.asked)
        EXPECT_NE(url, game.content().config["connectivityCheckAddress"]);
}

}  // namespace
