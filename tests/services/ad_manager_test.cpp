/*
 * Follows a rewarded video through the running game, from the request that loads it to the payment
 * at its end. The fixture's helpers keep the order this needs: one request starts a load, frames
 * pass until it is done, and the same request then shows the video and attaches the handler that
 * will pay. Attached() reads that handler from the house-ad service, which outlives a scene
 * reload. Watching to the end pays through it, closing early pays nothing, and the tests compare
 * money, views, levels and popups afterwards. The last test takes the same path through scripted
 * taps.
 */
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "economy/bonus_handler.h"
#include "economy/offline_earnings.h"
#include "economy/revenue_handler.h"
#include "platform/headless/ad_controls.h"
#include "tests/economy/economy_fixture.h"

namespace {

using economy_test::IsOpen;
using economy_test::On;
using economy_test::VideoWithViews;

// Compared as whole strings with the operation names from Attached(), so they must match the
// attached handlers letter for letter.
const std::string kOffline = "AdManager.HandleRewardBasedVideoRewarded1";
const std::string kRevenue = "AdManager.HandleRewardBasedVideoRewarded2";
const std::string kBonus = "AdManager.HandleRewardBasedVideoRewarded3";
const std::string kUpgrade = "AdManager.HandleRewardBasedVideoRewarded4";

// The real game with its house-ad service; the popups are opened as the game opens them.
class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() { game.Step(2); }

    HouseAds& ads() { return game.engine().houseAds; }
    // Looked up again at each call, because a scene reload puts another component in place; a
    // reference kept across the reload would still mean the old one.
    AdManager& manager() { return On<AdManager>(game, "AdManager"); }
    SaveScript& state() { return game.state(); }
    std::vector<std::string> Attached() {
        std::vector<std::string> names;
        for (const RewardHandler& handler : ads().handlers())
            names.push_back(handler.operation);
        return names;
    }
    // Lets a started load finish.
    void WaitForTheLoad() { game.Step(static_cast<int>(ads().loadSeconds * 60) + 2); }
    // Asks for kind, once to load and once to show.
    void LoadAndShow(int kind) {
        manager().RequestRewardBasedVideo(kind);
        WaitForTheLoad();
        manager().RequestRewardBasedVideo(kind);
        // A failed ASSERT leaves only this helper, so the calling test carries on and its own
        // checks fail too.
        ASSERT_TRUE(ads().showing());
    }
    // The row may be null: the video loads and shows all the same, and only the payment depends on
    // it.
    void LoadAndShowForUpgrade(Upgrade* row) {
        manager().RequestRewardBasedVideoForUpgrade(row);
        WaitForTheLoad();
        manager().RequestRewardBasedVideoForUpgrade(row);
        ASSERT_TRUE(ads().showing());
    }
    void Watch() {
        // The end of the video is reached by stepping the game one frame at a time, so the reward
        // arrives through the ordinary frame loop.
        ASSERT_EQ(WatchToEnd(ads(), [this] { game.Step(1); }), "");
    }
    // The amount given here is what the bonus reward multiplies: 100 pays 500 in the tests below.
    void OpenBonusPopup(float amount) {
        On<BonusHandler>(game, "Bonuses").UpdateUI(amount);
        On<Popup>(game, "bonus_UI").OpenUI();
    }
    Upgrade& FirstRow() { return On<Upgrade>(game, "upgrade"); }

    GameHarness game;
};

TEST_F(AdManagerTest, TheFirstRequestOnlyLoadsAndTheSameRequestAfterTheLoadShows) {
    manager().RequestRewardBasedVideo(kRevenueReward);
    EXPECT_TRUE(ads().loading());
    EXPECT_FALSE(ads().showing());
    // The handler is attached when the video shows, not when it is asked to load.
    EXPECT_TRUE(Attached().empty());
    EXPECT_EQ(ads().rewardedUnit(), "zumbly-house/1000000002");
    // These 60 frames must be fewer than a load takes, or the next check fails; the wait after it
    // covers a full load time again, so the load is surely over by then.
    game.Step(60);
    EXPECT_FALSE(ads().IsLoaded()) << "a load takes a moment";
    WaitForTheLoad();
    ASSERT_TRUE(ads().IsLoaded());
    manager().RequestRewardBasedVideo(kRevenueReward);
    EXPECT_TRUE(ads().showing());
    // Showing uses up the loaded video, which is why the next request has to load again.
    EXPECT_FALSE(ads().IsLoaded());
    EXPECT_EQ(Attached(), std::vector<std::string>{kRevenue});
}

TEST_F(AdManagerTest, AfterAShowTheNextRequestFindsNothingLoadedAndOnlyLoads) {
    LoadAndShow(kBonusReward);
    Watch();
    manager().RequestRewardBasedVideo(kBonusReward);
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(ads().loading());
}

// Kinds no receiver answers to.
class UnknownKind : public AdManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownKind, ShowsNothingLeavesTheHandlerAndPaysNothingOrOnlyLoads) {
    LoadAndShow(kOfflineReward);
    Watch();
    // Read after the offline video has paid, so that only the unknown kind could change it.
    const float money = state().money;
    // With nothing loaded an unknown kind still starts a load; it makes a difference only once a
    // video is ready to show.
    manager().RequestRewardBasedVideo(GetParam());
    EXPECT_TRUE(ads().loading()) << "nothing loaded: a load starts";
    WaitForTheLoad();
    manager().RequestRewardBasedVideo(GetParam());
    EXPECT_FALSE(ads().showing());
    EXPECT_TRUE(ads().IsLoaded()) << "the video is kept for the next ask";
    EXPECT_EQ(Attached(), std::vector<std::string>{kOffline});
    EXPECT_EQ(state().money, money);
}

// Here -1 goes straight to RequestRewardBasedVideo; in the next test it only marks the upgrade
// path and never reaches that method.
INSTANTIATE_TEST_SUITE_P(Kinds, UnknownKind, ::testing::Values(3, -1, 7));

TEST_F(AdManagerTest, EachShowLeavesExactlyOneOfItsHandlersListening) {
    struct Step {
        int kind;  // -1: the upgrade path
        std::string handler;
    };
    // The order changes handler between most shows and repeats the bonus once: if a show added its
    // handler without removing the old one, Attached() would hold two names, or kBonus twice.
    for (const Step& step :
         {Step{kOfflineReward, kOffline}, Step{kRevenueReward, kRevenue}, Step{-1, kUpgrade},
          Step{kBonusReward, kBonus}, Step{kBonusReward, kBonus}, Step{kOfflineReward, kOffline}}) {
        if (step.kind < 0)
            LoadAndShowForUpgrade(&FirstRow());
        else
            LoadAndShow(step.kind);
        EXPECT_EQ(Attached(), std::vector<std::string>{step.handler});
        ASSERT_EQ(CloseEarly(ads()), "");
        EXPECT_EQ(Attached(), std::vector<std::string>{step.handler}) << "it stays after the show";
    }
}

TEST_F(AdManagerTest, ARewardPaysOnlyTheHandlerOfTheLatestShow) {
    VideoWithViews(game, 10000);  // a salary of $5 that the offline reward would withdraw
    LoadAndShow(kOfflineReward);
    ASSERT_EQ(CloseEarly(ads()), "");
    On<RevenueHandler>(game, "Revenue").UpdateUI(10);
    state().money = 0;
    LoadAndShow(kRevenueReward);
    Watch();
    // 4 x 10 = 40. Had the offline handler been paid too, four times its $5 salary would have made
    // it 60.
    EXPECT_EQ(state().money, 40) << "four times the revenue popup's salary, nothing more";
    EXPECT_EQ(state().SumOfViews(), 10000) << "the offline reward would have withdrawn them";
    EXPECT_FALSE(IsOpen(game, "RevenuePopup"));
}

TEST_F(AdManagerTest, AnUpgradeAdFollowedByABonusAdPaysTheBonusAndNoLevel) {
    Upgrade& row = FirstRow();
    state().money = 0;
    LoadAndShowForUpgrade(&row);
    ASSERT_EQ(CloseEarly(ads()), "");
    OpenBonusPopup(100);
    LoadAndShow(kBonusReward);
    Watch();
    EXPECT_EQ(state().money, 500);
    EXPECT_EQ(row.level(), 0);
    // The row is still picked while the bonus pays, so it gains no level only because the upgrade
    // handler is no longer attached.
    EXPECT_EQ(manager().pickedUpgrade, &row) << "never cleared";
}

TEST_F(AdManagerTest, AnUpgradeAdGrantsOneLevelWithoutTakingMoney) {
    Upgrade& row = FirstRow();
    // A small known sum, so that a price taken for the level would show in the last check.
    state().money = 2;
    const float clickPower = state().clickPower;
    LoadAndShowForUpgrade(&row);
    EXPECT_EQ(row.level(), 0) << "nothing before the end";
    Watch();
    EXPECT_EQ(row.level(), 1);
    EXPECT_GT(state().clickPower, clickPower);
    EXPECT_EQ(state().money, 2);
}

TEST_F(AdManagerTest, AnUpgradeRewardWithNoRowPaysNothing) {
    const float money = state().money, clickPower = state().clickPower;
    LoadAndShowForUpgrade(nullptr);
    EXPECT_EQ(Attached(), std::vector<std::string>{kUpgrade});
    Watch();
    EXPECT_EQ(state().money, money);
    EXPECT_EQ(state().clickPower, clickPower);
}

TEST_F(AdManagerTest, AVideoClosedEarlyPaysNothingAndLeavesThePopupOpen) {
    OpenBonusPopup(100);
    state().money = 0;
    LoadAndShow(kBonusReward);
    game.Step(60);
    ASSERT_EQ(CloseEarly(ads()), "");
    // Frames well after the close, to catch a reward that comes late.
    game.Step(600);
    EXPECT_EQ(state().money, 0);
    // The service itself raised no reward, so the unchanged money is not merely a handler that
    // declined to pay.
    EXPECT_EQ(ads().rewardsRaised(), 0);
    EXPECT_TRUE(IsOpen(game, "bonus_UI"));
    EXPECT_EQ(CloseEarly(ads()), "no rewarded video is showing");
}

TEST_F(AdManagerTest, TheVideoKeepsTapsFromTheGameUnderItAndItsCloseControlCloses) {
    Video& video = VideoWithViews(game, 0);
    LoadAndShow(kRevenueReward);
    const Vec2 middle{540, 960};
    game.engine().input.Tap(middle);
    EXPECT_EQ(video.Views, 0) << "the clip under the overlay took the tap";
    EXPECT_TRUE(game.Press("HouseAdClose"));
    EXPECT_FALSE(ads().showing());
    game.Step(1);
    game.engine().input.Tap(middle);
    // One tap adds clickPower views. This also proves that the point lies on the clip, so the zero
    // above came from the overlay and not from a tap that missed.
    EXPECT_EQ(video.Views, state().clickPower) << "the clip takes taps again";
}

TEST_F(AdManagerTest, TheRewardIsPaidOnTheFrameLoopOnlyAtTheEndOfTheVideo) {
    OpenBonusPopup(100);
    state().money = 0;
    LoadAndShow(kBonusReward);
    // Counted from the show, since LoadAndShow steps no frame after it. A video of 5 seconds would
    // give 300 - 6 = 294 frames, and the 10 that follow would end 4 frames past its end.
    game.Step(static_cast<int>(ads().videoSeconds * 60) - 6);
    EXPECT_EQ(state().money, 0) << "still counting down";
    EXPECT_TRUE(game.scene().Find("HouseAdOverlay")->activeSelf());
    game.Step(10);
    EXPECT_EQ(state().money, 500);
    EXPECT_FALSE(ads().showing());
}

// What the service says the reward is never changes what the game pays.
class ReportedReward : public AdManagerTest, public ::testing::WithParamInterface<AdReward> {};

TEST_P(ReportedReward, ChangesNothingOfThePayout) {
    // Set before the video is loaded and shown, so the show that pays already carries it.
    ads().reward = GetParam();
    OpenBonusPopup(100);
    state().money = 0;
    LoadAndShow(kBonusReward);
    Watch();
    EXPECT_EQ(state().money, 500);
}

// Amounts of 1, 1000 and -5 would each give a different sum if the payment used them; it stays 5 x
// 100.
INSTANTIATE_TEST_SUITE_P(Rewards, ReportedReward,
                         ::testing::Values(AdReward{"house", 1}, AdReward{"coins", 1000},
                                           AdReward{"", -5}));

TEST_F(AdManagerTest, AfterASceneReloadOnlyTheNewComponentListensAndPays) {
    LoadAndShow(kBonusReward);
    ASSERT_EQ(CloseEarly(ads()), "");
    game.scene().RequestReload();  // as the language switch does
    game.Step(2);
    EXPECT_TRUE(Attached().empty()) << "the old component left the notice with its scene";
    // The service counts across the reload: one banner from the first start and one from the
    // second.
    EXPECT_EQ(ads().banners(), 2u) << "each start of the scene makes a banner";
    EXPECT_EQ(manager().offlineEarnings, OfflineEarnings::Instance);
    // The popup and its amount belong to the scene, so they are set up again after the reload.
    OpenBonusPopup(100);
    state().money = 0;
    LoadAndShow(kBonusReward);
    Watch();
    EXPECT_EQ(state().money, 500);
}

TEST_F(AdManagerTest, TheDumpSaysWhatTheServiceIsDoing) {
    const DumpSection section = AdsDumpSection(ads());
    EXPECT_EQ(section.name, "ads");
    EXPECT_EQ(section.produce()["showing"], false);
    // produce() reads the service at the moment of the call, so the same section first reports no
    // show and then this one.
    LoadAndShow(kRevenueReward);
    const nlohmann::json shown = section.produce();
    EXPECT_EQ(shown["showing"], true);
    EXPECT_EQ(shown["loaded"], false);
    EXPECT_EQ(shown["attached"], nlohmann::json::array({kRevenue}));
    EXPECT_GT(shown["secondsLeft"].get<float>(), 4);
    EXPECT_EQ(shown["bannerShown"], true);
    EXPECT_EQ(shown["bannerUnit"], "zumbly-house/1000000001");
}

// The offline popup after an hour away, played by a script: its ad control loads, then shows,
// and the video watched to the end pays the salary four times and closes the popup.
TEST(OfflineAd, AScriptedRunPaysTheSalaryFourTimes) {
    GameHarness game;
    std::string now = "2024-03-05T12:00:00+01:00";
    const auto answer = [&] {
        // The responder holds the clock text by reference, so changing now later changes the
        // answers without setting it again.
        game.engine().scriptedHttp.responder = [&now](const std::string&) {
            return HttpResult{true, {}, R"({"datetime":")" + now + R"("})"};
        };
    };
    answer();
    game.Step(2);
    game.state().clickToCreateVideo();
    game.state().clickPowerPerSec = 10;
    game.state().Save();
    game.Step(2);
    now = "2024-03-05T13:00:00+01:00";
    game.Restart();
    // Set again after the restart and before the first frame, so that the restarted game reads the
    // later hour.
    answer();
    game.Step(3);
    ASSERT_TRUE(IsOpen(game, "OfflineEarningsPopup"));
    game.state().clickPowerPerSec = 0;  // the salary stays what the popup offered
    const float salary = game.state().SumOfViews() / 1000.f * game.state().eCPM;
    const float money = game.state().money;

    // The first tap only loads, so the overlay must still be inactive; the 100 frames before the
    // second tap must outlast the load, or that tap would show nothing.
    std::istringstream script(R"(frames 30
tap OfflineAdButton
frames 2
expect HouseAdOverlay.active false
frames 100
tap OfflineAdButton
frames 2
expect HouseAdOverlay.active true
expect OfflineEarningsPopup.active true
ad watch
frames 30
expect OfflineEarningsPopup.active false
)");
    std::ostringstream out, err;
    ScriptRunner runner(
        game.engine(), [&](float dt) { game.Step(1, dt); }, out);
    ASSERT_EQ(runner.Run(script, "offline ad", err), 0) << err.str();
    // The withdrawal of four times the salary may itself be one of the two in ten that the
    // revenue popup offers; taking it there pays the same (a closed popup pays nothing).
    game.scene().Find("Revenue")->GetComponent<RevenueHandler>()->BackAndTakeWithoutAD();
    // Without this a salary of 0 would pass the next check with nothing paid, as 0 x 4 is 0.
    EXPECT_GT(salary, 0);
    EXPECT_FLOAT_EQ(game.state().money - money, salary * 4);
}

}  // namespace
