/*
 * Checks how unwithdrawn views turn into money, from the status line to a payment or a popup
 * offer. A withdrawal computes the salary, spends the views and the multiplier, and then a random
 * draw decides: 0 to 7 pay at once, 8 and 9 put the salary in the popup. From there the take
 * control pays it once and the ad reward four times. The tests fix the draw by seeding the random
 * source just before the withdrawal, and the fixture starts with no money so that amounts can be
 * compared directly.
 */
#include "economy/revenue_handler.h"

#include <gtest/gtest.h>

#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "tests/economy/economy_fixture.h"

namespace {

using namespace economy_test;

// A fresh game with its first frame run and the first-run gift set aside.
class Revenue : public ::testing::Test {
protected:
    Revenue() {
        game.Step(1);
        state().money = 0;
    }
    SaveScript& state() { return game.state(); }
    // Withdraws with the next draw of 0 to 9 set.
    void Withdraw(int draw, float m = 1) {
        // Seeding comes right before the withdrawal, because any other draw in between would use
        // up the prepared value.
        NextDrawIs(game, draw, 10);
        state().WithdrawMoney(m);
    }

    GameHarness game;
};

TEST_F(Revenue, TheStatusLineShowsTheSalaryOfTheUnwithdrawnViews) {
    EXPECT_EQ(game.TextOf("SalaryText"), "$0.0");
    VideoWithViews(game, 6000);
    VideoWithViews(game, 4000);
    game.Step(1);
    EXPECT_EQ(game.TextOf("SalaryText"), "$5.0") << "10,000 views at $0.5 a thousand";
    // The line follows the state a frame later, so a step is needed after each change before the
    // text is read.
    state().multiplier = 2;
    game.Step(1);
    EXPECT_EQ(game.TextOf("SalaryText"), "$10.0");
}

TEST_F(Revenue, TheSalaryIsComputedInSinglePrecisionViewsFirstDividedByAThousand) {
    // Views / 1000, then x eCPM, x multiplier, x factor, each in single precision. Multiplying
    // first, or in double precision, pays 14.0700016 or 14.0700006 instead.
    VideoWithViews(game, 1000);
    VideoWithViews(game, 675);
    // Added step by step on purpose: in single precision the sum lands one representable value
    // above 0.7f.
    state().eCPM = 0.5f + 0.1f + 0.1f;  // two booster steps
    state().multiplier = 3;
    Withdraw(0, 4);
    // Compared exactly. EXPECT_FLOAT_EQ allows a difference of four representable values, and the
    // wrong results lie just one or two away, so it would accept them.
    EXPECT_EQ(state().money, 14.0699997f);
}

// Every draw of 0 to 9: 8 and 9 offer the salary in the popup, the others pay it at once.
class RevenueDraw : public Revenue, public ::testing::WithParamInterface<int> {};

TEST_P(RevenueDraw, OnlyEightAndNineOpenThePopup) {
    const int draw = GetParam();
    const bool offered = draw >= 8;
    VideoWithViews(game, 10000);
    state().multiplier = 2;
    Withdraw(draw);
    EXPECT_EQ(IsOpen(game, "RevenuePopup"), offered);
    // 10000 / 1000 x 0.5 x 2 = 10. An offered salary is not paid yet, so the money stays at zero.
    EXPECT_EQ(state().money, offered ? 0.f : 10.f);
    EXPECT_EQ(game.TextOf("RevenueTakeAmount"), offered ? "$10.0" : "");
    // Spent either way: the views and the deal multiplier.
    EXPECT_EQ(state().multiplier, 1);
    EXPECT_EQ(state().SumOfViews(), 0);
    game.Step(1);
    EXPECT_EQ(game.TextOf("SalaryText"), "$0.0");
}

INSTANTIATE_TEST_SUITE_P(ZeroToNine, RevenueDraw, ::testing::Range(0, 10));

TEST_F(Revenue, NothingToWithdrawPaysAndOpensNothingButEndsTheMultiplier) {
    // One draw from each branch, 0 for paying and 9 for offering, so an empty withdrawal is
    // covered whichever way the draw falls. The multiplier is set again each round because the
    // previous one ended it.
    for (int draw : {0, 9}) {
        state().multiplier = 3;
        Withdraw(draw);
        EXPECT_FALSE(IsOpen(game, "RevenuePopup"));
        EXPECT_EQ(state().money, 0);
        EXPECT_EQ(state().multiplier, 1);
    }
    EXPECT_EQ(On<ParticleSystem>(game, "ParticleSystem").timesPlayed(), 0);
}

TEST_F(Revenue, APaymentPlaysTheMoneyEffectWhereThePlayerTouched) {
    VideoWithViews(game, 10000);
    NextDrawIs(game, 0, 10);
    game.engine().input.Tap({150, 1830});  // the revenue button
    auto& effect = On<ParticleSystem>(game, "ParticleSystem");
    EXPECT_EQ(state().money, 5);
    EXPECT_EQ(effect.timesPlayed(), 1);
    // The tap's coordinates are shifted by half of 1080 x 1920, which puts the origin in the
    // middle: (150, 1830) becomes (-390, 870).
    const Vec3 at = effect.gameObject().transform.position;
    EXPECT_EQ(at.x, 150 - 540);
    EXPECT_EQ(at.y, 1830 - 960);
    EXPECT_EQ(at.z, 0);
}

TEST_F(Revenue, ThePopupOffersTheSalaryOnceOrFourTimesInThePlayersLanguage) {
    // The language is set before the withdrawal, as that is when the popup gets its texts.
    game.engine().prefs.SetInt("language", 1);
    VideoWithViews(game, 10000);
    Withdraw(8);
    EXPECT_EQ(game.TextOf("RevenueTitle"), "Twój przychód");
    EXPECT_EQ(game.TextOf("RevenueTakeLabel"), "Odbierz");
    EXPECT_EQ(game.TextOf("RevenueAdLabel"), "Obejrzyj reklamę: ×4");
    EXPECT_EQ(game.TextOf("RevenueTakeAmount"), "$5.0");
    EXPECT_EQ(game.TextOf("RevenueAdAmount"), "$20.0");
}

TEST_F(Revenue, TakingPaysTheSalaryOnceAndClosesThePopup) {
    VideoWithViews(game, 10000);
    Withdraw(9);
    game.Step(30);
    ASSERT_TRUE(game.Press("RevenueTakeButton"));
    EXPECT_EQ(state().money, 5);
    EXPECT_FALSE(IsOpen(game, "RevenuePopup"));
    EXPECT_EQ(On<ParticleSystem>(game, "ParticleSystem").timesPlayed(), 1);
    // A second press while the popup fades out, or a reward after the take, pays nothing.
    game.Press("RevenueTakeButton");
    On<RevenueHandler>(game, "Revenue").AfterAD();
    EXPECT_EQ(state().money, 5);
}

TEST_F(Revenue, TheRewardedVideoPaysFourTimesTheSalary) {
    VideoWithViews(game, 10000);
    Withdraw(8);
    // Called directly in place of a watched video. The offer of $5 is paid as 5 x 4 = 20, without
    // the take control.
    On<RevenueHandler>(game, "Revenue").AfterAD();
    EXPECT_EQ(state().money, 20);
    EXPECT_FALSE(IsOpen(game, "RevenuePopup"));
}

TEST_F(Revenue, AWithdrawalTimesFourMayItselfBeOfferedOnceOrFourTimesAgain) {
    VideoWithViews(game, 10000);
    // The factor 4 is already part of the offer, 5 x 4 = 20, and the ad multiplies that again to
    // 80.
    Withdraw(8, 4);
    EXPECT_EQ(game.TextOf("RevenueTakeAmount"), "$20.0");
    EXPECT_EQ(game.TextOf("RevenueAdAmount"), "$80.0");
    On<RevenueHandler>(game, "Revenue").AfterAD();
    EXPECT_EQ(state().money, 80);
}

TEST_F(Revenue, TheAdControlAsksForRewardKindOneAndLeavesThePopupOpen) {
    VideoWithViews(game, 10000);
    Withdraw(8);
    game.Step(30);
    WithoutAdComponent(game);
    // Without an ad component the control does nothing.
    EXPECT_TRUE(game.Press("RevenueAdButton"));
    EXPECT_TRUE(IsOpen(game, "RevenuePopup"));
    auto& ads = game.scene().CreateObject("AdManager").AddComponent<RecordingAds>();
    EXPECT_TRUE(game.Press("RevenueAdButton"));
    EXPECT_EQ(ads.asked, std::vector<int>{kRevenueReward});
    EXPECT_TRUE(IsOpen(game, "RevenuePopup"));
    // Asking for the video pays nothing by itself; the money comes with the reward.
    EXPECT_EQ(state().money, 0);
}

TEST_F(Revenue, TheRevenueButtonWithdraws) {
    VideoWithViews(game, 2000);
    NextDrawIs(game, 3, 10);
    // Goes through the button itself. Draw 3 is below 8, so 2000 / 1000 x 0.5 = 1 is paid at once.
    ASSERT_TRUE(game.Press("bRevenue_click"));
    EXPECT_EQ(state().money, 1);
    EXPECT_EQ(state().SumOfViews(), 0);
}

}  // namespace
