// The statistics: each event counted once where it happens, money by its source, time played
// by the clock with a device's sleep left out, and everything kept across a restart.
#include "state/play_statistics.h"

#include <gtest/gtest.h>

#include "economy/bonus_handler.h"
#include "economy/deal_object.h"
#include "economy/deals_container.h"
#include "economy/revenue_handler.h"
#include "economy/upgrade.h"
#include "platform/core/ui.h"
#include "shell/statistics_panel.h"
#include "tests/economy/economy_fixture.h"
#include "videos/video_handler.h"

namespace {

using namespace economy_test;

// The step in the constructor lets the first-run gift of 25 be paid before a test body starts, so
// a test that sets money afterwards still finds 25 in earnedGifts. Both accessors ask the harness
// at each call, so they can be used again after Restart.
class Statistics : public ::testing::Test {
protected:
    Statistics() { game.Step(1); }
    SaveScript& state() { return game.state(); }
    const PlayStatistics& counted() { return game.state().statistics; }

    GameHarness game;
};

TEST_F(Statistics, MoneyIsCountedByItsSourceOnceEach) {
    EXPECT_EQ(counted().earnedGifts, 25) << "the first-run gift";
    state().money = 0;
    VideoWithViews(game, 10000);  // a salary of $5
    NextDrawIs(game, 3, 10);
    state().WithdrawMoney(1);
    EXPECT_EQ(counted().earnedSalary, 5);

    // Offered in the popup and taken with the ad: the salary is salary, the rest the ad's.
    VideoWithViews(game, 10000);
    // The draw decides how the salary is paid. After 3 it was counted as soon as WithdrawMoney
    // ran, while after 8 it waits in the popup for AfterAD. The same $5 then gives 5 to the salary
    // and 15 to the ads.
    NextDrawIs(game, 8, 10);
    state().WithdrawMoney(1);
    auto& revenue = On<RevenueHandler>(game, "Revenue");
    revenue.AfterAD();
    revenue.AfterAD();  // the popup is closed: nothing more is paid or counted
    EXPECT_EQ(counted().earnedSalary, 10);
    EXPECT_EQ(counted().earnedAds, 15);

    auto& bonus = On<BonusHandler>(game, "Bonuses");
    auto& bonusPopup = On<Popup>(game, "bonus_UI");
    bonus.UpdateUI(7);
    bonusPopup.OpenUI();
    bonus.AfterAD();
    bonus.WithoutAD();
    game.Step(30);
    bonus.UpdateUI(2);
    bonusPopup.OpenUI();
    bonus.WithoutAD();
    EXPECT_EQ(counted().earnedBonuses, 9);
    EXPECT_EQ(counted().earnedAds, 15 + 28);
    // Money was set to zero after the gift, so the purse must equal the other three counters: 10 +
    // 15 + 9 + 28 = 62. A payment made twice but counted once, or the reverse, shows here.
    EXPECT_EQ(state().money, 10 + 15 + 9 + 28);
    EXPECT_EQ(counted().earnedGifts, 25);
}

TEST_F(Statistics, SpendingIsCountedWhereTheMoneyGoes) {
    state().money = 1e6f;
    auto* row = game.scene().FindComponents<Upgrade>().at(0);
    float before = state().money;
    row->Buy();
    EXPECT_GT(before - state().money, 0);
    EXPECT_EQ(counted().spentUpgrades, before - state().money);

    VideoHandler& publishing = *game.scene().Find("Vids")->GetComponent<VideoHandler>();
    // Each pass overwrites before, so after the loop it holds the purse just ahead of the second
    // publishing. Comparing spentVideos with that one drop works only because the first video
    // costs nothing.
    for (int video = 0; video < 2; ++video) {  // the first is free, the second is not
        publishing.VideoIn();
        game.Step(1);
        ASSERT_TRUE(game.engine().input.Press(
            *game.scene().FindAll("ChooseVid")[0]->GetComponent<Button>()));
        game.scene()
            .Find("DescriptionInput")
            ->GetComponent<InputField>()
            ->SetTextAsTyped("kot na deskorolce");
        game.Step(1);
        before = state().money;
        ASSERT_TRUE(game.Press("PublishButton"));
        game.Step(40);
    }
    EXPECT_EQ(state().videos.size(), 2u);
    EXPECT_GT(counted().spentVideos, 0);
    EXPECT_EQ(counted().spentVideos, before - state().money);

    auto& deals = *game.scene().Find("Deals")->GetComponent<DealsContainer>();
    // Offers turn up in their own time, so the loop steps until one is there. The bound of 400
    // steps turns a missing offer into a failed assertion instead of an endless wait.
    for (int second = 0; second < 400 && deals.listOfDeals.empty(); ++second)
        game.Step(1, 1);
    ASSERT_FALSE(deals.listOfDeals.empty());
    DealObject& offer = *deals.listOfDeals.back();
    // A fixed cost makes the expected count 120 whatever price the offer came with.
    offer.cost = 120;
    offer.SignDeal();
    EXPECT_EQ(counted().spentDeals, 120);
}

TEST_F(Statistics, TapsAreCountedOneEachAndFramesAloneCountNothing) {
    VideoWithViews(game, 0);
    auto* card = game.scene().FindComponents<VideoObject>().at(0);
    for (int tap = 0; tap < 3; ++tap)
        card->Click();
    EXPECT_EQ(counted().taps, 3);

    // This must be a copy: counted() returns a reference to the live counters, and comparing those
    // with themselves would always pass.
    const PlayStatistics before = counted();
    game.Step(1200);
    EXPECT_EQ(counted().taps, before.taps);
    EXPECT_EQ(counted().earnedSalary, before.earnedSalary);
    EXPECT_EQ(counted().spentUpgrades, before.spentUpgrades);
}

TEST_F(Statistics, TimePlayedFollowsTheClockButNotASleepingDevice) {
    state().Save();
    const float start = counted().secondsPlayed;
    game.clock().Advance(30);
    state().Save();
    EXPECT_FLOAT_EQ(counted().secondsPlayed, start + 30);
    // One gap between saves adds at most 60 seconds. The 30 above counts in full, these 18000
    // seconds add 60, which makes start + 90, and the negative step below adds nothing.
    game.clock().Advance(5 * 3600);  // asleep, or the clock put forward
    state().Save();
    EXPECT_FLOAT_EQ(counted().secondsPlayed, start + 90);
    game.clock().Advance(-600);  // the clock put back
    state().Save();
    EXPECT_FLOAT_EQ(counted().secondsPlayed, start + 90);
}

TEST_F(Statistics, AreKeptAcrossARestartUnderKeysOfTheirOwn) {
    VideoWithViews(game, 0);
    game.scene().FindComponents<VideoObject>().at(0)->Click();
    game.clock().Advance(42);
    state().Save();
    game.Step(1);
    const float played = counted().secondsPlayed;
    EXPECT_GE(played, 42);
    EXPECT_EQ(game.engine().prefs.GetInt("statsTaps"), 1);
    EXPECT_EQ(game.engine().prefs.GetFloat("statsSecondsPlayed"), played);
    game.Restart();
    game.Step(1);
    EXPECT_EQ(counted().taps, 1);
    // Exact equality means that the restart and its first step add no time of their own.
    EXPECT_EQ(counted().secondsPlayed, played);
    EXPECT_EQ(counted().earnedGifts, 25) << "the gift is counted once, not at every start";
}

TEST_F(Statistics, ThePanelShowsTheTotalsAndTheBestVideo) {
    // The first video has more views (120 against 80) but fewer likes (3 against 4), so the panel
    // must pick the best one by views. The totals are 120 + 80 = 200 and 3 + 4 = 7.
    state().CreateVideo(1, 3, 2, 1, 120, "Kot spotyka ogórek i ucieka z kuchni", 0);
    state().CreateVideo(2, 4, 1, 0, 80, "taniec", 0);
    game.engine().prefs.SetInt("language", 1);
    auto& panel = On<StatisticsPanel>(game, "StatisticsPopup");
    panel.OpenUI();
    game.Step(1);
    EXPECT_TRUE(IsOpen(game, "StatisticsPopup"));
    EXPECT_EQ(panel.values[StatisticsPanel::Views]->text, "200");
    EXPECT_EQ(panel.values[StatisticsPanel::Likes]->text, "7");
    EXPECT_EQ(panel.values[StatisticsPanel::EarnedGifts]->text, "$25.0");
    EXPECT_EQ(panel.values[StatisticsPanel::TimeAway]->text, "0 godz. 0 min");
    EXPECT_EQ(panel.values[StatisticsPanel::BestVideo]->text, "120 · Kot spotyka ogórek…");
}

}  // namespace
