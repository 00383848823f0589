/*
 * Follows a bonus from the handler's timer through its flight to the payout. The Bonuses tests run
 * the whole game: they force the timer to expire, catch the flying object by a tap or a direct
 * Click, and then take the amount from the popup with or without the rewarded video. The amount is
 * fixed when the bonus starts, so a test sets the gains and the eCPM before it spawns one. The
 * Flight tests put a lone FlyingBonus in a bare engine to measure its speed and the distance at
 * which it is removed.
 */
#include "economy/bonus_handler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/flying_bonus.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using namespace economy_test;

// The money is cleared after the first frame, so later checks can read a payout as the whole
// balance.
class Bonuses : public ::testing::Test {
protected:
    Bonuses() {
        game.Step(1);
        game.state().money = 0;
    }
    // Lets the handler's timer run out: the next frame sends a bonus off, and it sets its
    // amount before its first frame, the one after.
    FlyingBonus& Spawn() {
        handler.timeInSec = 0;
        game.Step(2);
        // Earlier bonuses may still be flying, so the last one in the list is taken for the new
        // one.
        const auto bonuses = game.scene().FindComponents<FlyingBonus>();
        EXPECT_FALSE(bonuses.empty());
        return *bonuses.back();
    }
    Vec2 ScreenPointOf(const FlyingBonus& bonus) {
        const Rect rect = PlacementOf(bonus.gameObject(), {1080, 1920}).rect;
        return game.engine().input.WorldToScreen(rect.Centre());
    }

    // Must stay declared before the handler, whose initializer looks it up in this game.
    GameHarness game;
    BonusHandler& handler = On<BonusHandler>(game, "Bonuses");
};

TEST_F(Bonuses, TheTimerIsAWholeNumberOfSecondsFromFiftyTo299AndRestartsAtEachBonus) {
    // The constructor has already stepped one frame, so up to a second below the drawn minimum of
    // 50 is allowed here. In the loop the value is read in the very frame that restarts the timer,
    // before anything is counted off, and has to be whole.
    const float first = handler.timeInSec;
    EXPECT_GE(first, 49) << "one frame has already run";
    EXPECT_LT(first, 299);
    for (int i = 0; i < 200; ++i) {
        handler.timeInSec = 0;
        game.Step(1);
        const float next = handler.timeInSec;
        EXPECT_EQ(next, std::floor(next));
        EXPECT_GE(next, 50);
        EXPECT_LE(next, 299);
    }
    EXPECT_EQ(game.scene().FindComponents<FlyingBonus>().size(), 200u)
        << "a bonus for every expiry, whatever is still flying";
    EXPECT_TRUE(game.engine().log.Contains("spawned bonus"));
}

TEST_F(Bonuses, ABonusStartsOnTheLeftEdgeLineBoundForTheRightOne) {
    for (int i = 0; i < 50; ++i) {
        FlyingBonus& bonus = Spawn();
        const Vec3 at = bonus.gameObject().transform.position;
        // At 300 units a second, a sixtieth of a second moves the bonus at most 5 units from its
        // start.
        EXPECT_NEAR(at.x, -1000, 300 / 60.f + 1e-3) << "its first frame of flight";
        EXPECT_EQ(at.z, 0);
        EXPECT_EQ(bonus.destination.x, 1000);
        EXPECT_EQ(bonus.destination.y, std::floor(bonus.destination.y));
        EXPECT_GE(bonus.destination.y, -800);
        EXPECT_LE(bonus.destination.y, 799);
        // The bounds are those of the destination, -800 and 799, widened by the same 5 units of
        // one frame's flight.
        EXPECT_GE(at.y, -805);
        EXPECT_LE(at.y, 804);
    }
}

struct AmountCase {
    float clickPower, clickPowerPerSec, eCPM, bonus;
};

class BonusAmount : public Bonuses, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(BonusAmount, IsTheGainsTimesTheECPMRoundedHalfToEven) {
    const AmountCase& c = GetParam();
    // All three inputs are in place before Spawn, because the bonus works out its amount once, at
    // its start.
    game.state().clickPower = c.clickPower;
    game.state().clickPowerPerSec = c.clickPowerPerSec;
    game.state().eCPM = c.eCPM;
    EXPECT_EQ(Spawn().bonus, c.bonus);
}

INSTANTIATE_TEST_SUITE_P(Halves, BonusAmount,
                         ::testing::Values(AmountCase{1, 0, 2.5f, 2}, AmountCase{1, 0, 3.5f, 4},
                                           AmountCase{1, 0, 0.5f, 0}, AmountCase{3, 0, 0.5f, 2},
                                           AmountCase{20, 5, 0.5f, 12},
                                           AmountCase{100, 40, 0.6f, 84}));

TEST_F(Bonuses, ABonusKeepsTheAmountOfItsStart) {
    FlyingBonus& bonus = Spawn();
    // Had the amount been worked out again at the click, it would be 1000 x 0.5 = 500.
    game.state().clickPower = 1000;  // an upgrade while it flies
    game.Step(10);
    bonus.Click();
    EXPECT_EQ(game.TextOf("BonusTakeAmount"), "$0") << "1 x 0.5 rounds to the even 0";
}

TEST_F(Bonuses, CaughtItOffersItsAmountOnceOrFiveTimesInThePlayersLanguage) {
    game.engine().prefs.SetInt("language", 1);
    game.state().clickPower = 240;
    FlyingBonus& bonus = Spawn();
    // 240 x 0.5 = 120, the figure that the two amounts below build on: $120 as it is and $600 for
    // five times as much.
    ASSERT_EQ(bonus.bonus, 120);
    bonus.gameObject().transform.position = {0, 0, 0};  // over the middle of the screen
    // Scene position 0, 0 is the centre of the 1080 x 1920 screen, hence 540, 960. The tap goes
    // through the input, so this also shows that the flying object can be hit.
    game.engine().input.Tap({540, 960});
    EXPECT_TRUE(IsOpen(game, "bonus_UI"));
    EXPECT_EQ(game.TextOf("BonusTitle"), "Bonus złapany!");
    EXPECT_EQ(game.TextOf("BonusAdLabel"), "Obejrzyj reklamę: ×5");
    EXPECT_EQ(game.TextOf("BonusTakeAmount"), "$120");
    EXPECT_EQ(game.TextOf("BonusAdAmount"), "$600");
    game.Step(1);
    EXPECT_TRUE(game.scene().FindComponents<FlyingBonus>().empty()) << "a caught bonus is gone";
}

TEST_F(Bonuses, LargeAmountsAreWrittenAsGeneralNumbers) {
    game.state().clickPower = 3e6f;
    game.state().eCPM = 1;
    Spawn().Click();
    // 3000000 has seven digits and is written out. Five times that has eight and changes to the
    // exponent form.
    EXPECT_EQ(game.TextOf("BonusTakeAmount"), "$3000000");
    EXPECT_EQ(game.TextOf("BonusAdAmount"), "$1.5E+07");
}

TEST_F(Bonuses, TheTakeControlPaysTheAmountOnce) {
    game.state().clickPower = 240;
    Spawn().Click();
    game.Step(30);
    ASSERT_TRUE(game.Press("BonusTakeButton"));
    EXPECT_EQ(game.state().money, 120);
    EXPECT_FALSE(IsOpen(game, "bonus_UI"));
    EXPECT_EQ(On<ParticleSystem>(game, "ParticleSystem").timesPlayed(), 1);
    // The result of this press is ignored, since the balance is what counts. Both ways to be paid
    // again are tried, the button and the handler's call for a finished video.
    game.Press("BonusTakeButton");
    handler.AfterAD();
    EXPECT_EQ(game.state().money, 120) << "a closed popup pays nothing more";
}

TEST_F(Bonuses, TheRewardedVideoPaysFiveTimesTheAmount) {
    game.state().clickPower = 240;
    Spawn().Click();
    // Called directly in place of a video that ran to its end: 5 x 120 = 600.
    handler.AfterAD();
    EXPECT_EQ(game.state().money, 600);
    EXPECT_FALSE(IsOpen(game, "bonus_UI"));
}

TEST_F(Bonuses, ASecondBonusCaughtWhileThePopupIsOpenReplacesTheAmount) {
    game.state().clickPower = 240;
    Spawn().Click();
    // The second amount is 20 x 0.5 = 10. The payout must be 10, neither the first bonus's 120 nor
    // the sum of 130.
    game.state().clickPower = 20;
    Spawn().Click();
    EXPECT_EQ(game.TextOf("BonusTakeAmount"), "$10");
    handler.WithoutAD();
    EXPECT_EQ(game.state().money, 10);
}

TEST_F(Bonuses, TheAdControlAsksForRewardKindTwo) {
    Spawn().Click();
    game.Step(30);
    // Comes before the recording component is added, so that the request ends up in its list.
    WithoutAdComponent(game);
    auto& ads = game.scene().CreateObject("AdManager").AddComponent<RecordingAds>();
    EXPECT_TRUE(game.Press("BonusAdButton"));
    EXPECT_EQ(ads.asked, std::vector<int>{kBonusReward});
    // Asking for the video is not yet a payout, so the popup stays until the reward arrives.
    EXPECT_TRUE(IsOpen(game, "bonus_UI"));
}

TEST_F(Bonuses, AMissedBonusLeavesAtTheRightEdgeAfterAFewSecondsPayingNothing) {
    FlyingBonus& bonus = Spawn();
    // Start and destination are pinned to a level line of 2000 units, which makes the time on
    // screen independent of the random heights.
    bonus.gameObject().transform.position = {-1000, 0, 0};
    bonus.destination = {1000, 0};
    // On screen from x = -540 to 540 (plus its own width) for a few seconds: time to catch it.
    const uint64_t id = bonus.gameObject().id();
    float onScreen = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const GameObject* flying = game.scene().FindById(id);
        if (!flying) break;
        if (std::abs(flying->transform.position.x) < 540) onScreen += 1.f / 60;
        game.Step(1);
    }
    EXPECT_TRUE(game.scene().FindComponents<FlyingBonus>().empty());
    // At about 300 units a second the 1080 units across the screen take some 3.6 seconds, well
    // between the two limits. The loop's 20 seconds leave ample time for the whole crossing.
    EXPECT_GT(onScreen, 2.5f);
    EXPECT_LT(onScreen, 6.f);
    EXPECT_FALSE(IsOpen(game, "bonus_UI"));
    EXPECT_EQ(game.state().money, 0);
}

// A flying bonus on its own, at the speed it has by default.
class Flight : public ::testing::Test {
protected:
    Flight() { bonus.destination = {1000, 0}; }
    // The z of 7 is there to be seen flattened to 0. The frame has zero length, so the bonus gets
    // its start without leaving x.
    void StartAt(float x) {
        object.transform.position = {x, 0, 7};
        t.backend->Step(1, 0);
    }
    TestEngine t;
    GameObject& object = t.scene().CreateObject("FlyingBonus");
    FlyingBonus& bonus = object.AddComponent<FlyingBonus>();
};

TEST_F(Flight, AtTheDefaultSpeedTwoThousandUnitsTakeTwoThousandSeconds) {
    StartAt(-1000);
    EXPECT_EQ(object.transform.position.z, 0) << "flattened before its first frame";
    // 1995 steps of one second at one unit a second lead from -1000 to 995, which is 5 short of
    // the destination and not yet close enough for removal.
    t.backend->Step(1995, 1);
    EXPECT_FALSE(object.destroyed());
    EXPECT_NEAR(object.transform.position.x, 995, 1e-3);
    t.backend->Step(10, 1);
    EXPECT_TRUE(t.scene().FindComponents<FlyingBonus>().empty());
}

TEST_F(Flight, ItIsRemovedCloserThanFiveUnitsNotAtFive) {
    StartAt(995);
    const auto flying = [this] { return !t.scene().FindComponents<FlyingBonus>().empty(); };
    t.backend->Step(1, 0);
    EXPECT_TRUE(flying()) << "exactly 5 away";
    // This step brings the bonus to 4.999 away, yet it is still in the scene afterwards. It takes
    // the following frame, even one of zero length, to remove it.
    t.backend->Step(1, 0.001f);
    EXPECT_TRUE(flying());
    t.backend->Step(1, 0);
    EXPECT_FALSE(flying()) << "4.999 away";
}

}  // namespace
