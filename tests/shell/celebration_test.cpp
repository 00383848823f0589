#include "shell/celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "economy/deal_object.h"
#include "economy/deals_container.h"
#include "economy/upgrade.h"
#include "platform/core/particles.h"
#include "shell/popup.h"
#include "state/number_notation.h"
#include "tests/support/game_harness.h"

namespace {

// The game's own scene: a purchase through the upgrades panel, a level-up through the level
// rule and a signed deal through the deals panel, each pressed or reached as a player would.
struct MomentCase {
    const char* name;
    // Brings the moment about; returns the value the banner's figure must count up to.
    std::function<double(GameHarness&)> bringAbout;
    const char* title;
    const char* sound;  // the clip the moment must ring, besides any sound of its own
};

double BuyTheFirstUpgrade(GameHarness& game) {
    game.state().money = 1e9f;
    game.Press("UpgradesButton");
    game.Step(2);
    Upgrade* row = nullptr;
    for (GameObject* object : game.scene().FindAll("upgrade"))
        if (auto* u = object->GetComponent<Upgrade>(); u && u->upg == WhatUpgrade::perClick && !row)
            row = u;
    EXPECT_NE(row, nullptr);
    EXPECT_TRUE(row && game.engine().input.Press(*row->b[0]));
    return game.state().clickPower;
}

double LevelUp(GameHarness& game) {
    game.state().currentFollows = game.state().followersToLevelUp;
    game.Step(1);
    return game.state().level;
}

double SignADeal(GameHarness& game) {
    auto& deals = *game.scene().Find("Deals")->GetComponent<DealsContainer>();
    for (int seconds = 0; seconds < 20 && deals.listOfDeals.empty(); ++seconds)
        game.Step(1, 1);
    EXPECT_FALSE(deals.listOfDeals.empty());
    if (deals.listOfDeals.empty()) return -1;
    DealObject& offer = *deals.listOfDeals.back();
    offer.type = Deal::Type::AmountOfFollowers;
    offer.deal = 500;
    offer.SetDeal();
    game.state().money = offer.cost + 1;
    game.Press("DealsButton");
    game.Step(2);
    EXPECT_TRUE(game.engine().input.Press(*offer.b));
    return 500;
}

class Celebrations : public ::testing::TestWithParam<MomentCase> {
protected:
    Celebrations() { game.Step(30); }
    Celebration& banner() { return *game.scene().Find("Celebration")->GetComponent<Celebration>(); }
    int Plays(const std::string& clip) {
        const auto& played = game.audio().played;
        return int(std::count_if(played.begin(), played.end(),
                                 [&](const auto& p) { return p.clip == clip; }));
    }

    GameHarness game;
};

TEST_P(Celebrations, TheMomentPopsABannerWhoseFigureCountsUpWithConfettiAndItsSound) {
    const MomentCase& c = GetParam();
    EXPECT_FALSE(banner().gameObject().activeSelf());
    const int rangBefore = Plays(c.sound);
    const double value = c.bringAbout(game);
    ASSERT_GE(value, 0);
    ASSERT_TRUE(banner().showing());
    EXPECT_TRUE(banner().gameObject().activeSelf());
    EXPECT_EQ(game.TextOf("CelebrationTitle"), c.title);
    EXPECT_EQ(Plays(c.sound), rangBefore + 1);
    for (GameObject* confetti : game.scene().FindAll("CelebrationConfetti"))
        EXPECT_TRUE(confetti->GetComponent<ParticleSystem>()->IsPlaying());

    // The figure is on its way at first and lands on the new value.
    game.Step(2);
    const std::string early = game.TextOf("CelebrationFigure");
    game.Step(60);
    const std::string landed = game.TextOf("CelebrationFigure");
    EXPECT_NE(landed.find(WordNotation(value, false)), std::string::npos) << landed;
    EXPECT_NE(early, landed) << "it counts up rather than showing the value at once";

    // It leaves by itself, and the game goes on under it.
    game.Step(120);
    EXPECT_FALSE(banner().showing());
    EXPECT_FALSE(banner().gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Moments, Celebrations,
                         ::testing::Values(MomentCase{"Purchase", BuyTheFirstUpgrade, "Upgraded!",
                                                      "buy"},
                                           MomentCase{"LevelUp", LevelUp, "Level up!", "level_up"},
                                           MomentCase{"Deal", SignADeal, "Deal signed!", "buy"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CelebrationAlone, ANewMomentWhileOneShowsTakesItsPlace) {
    GameHarness game;
    game.Step(30);
    auto& banner = *game.scene().Find("Celebration")->GetComponent<Celebration>();
    banner.Celebrate(Celebration::Moment::Purchase, 1, 2, "+");
    game.Step(60);
    banner.Celebrate(Celebration::Moment::LevelUp, 3, 4);
    game.Step(60);
    EXPECT_TRUE(banner.showing()) << "shown anew for the whole time of the second moment";
    EXPECT_EQ(game.TextOf("CelebrationTitle"), "Level up!");
    EXPECT_EQ(game.TextOf("CelebrationFigure"), "4");
}

// The banner never covers a popup: a level-up while the revenue popup is open waits for it to
// close, and a popup that opens sends a showing banner off.
TEST(CelebrationAlone, WaitsForAnOpenPopupAndGivesWayToOneThatOpens) {
    GameHarness game;
    game.Step(30);
    auto& banner = *game.scene().Find("Celebration")->GetComponent<Celebration>();
    auto& revenue = *game.scene().Find("RevenuePopup")->GetComponent<Popup>();
    revenue.OpenUI();
    game.Step(2);
    game.state().currentFollows = game.state().followersToLevelUp;
    game.Step(30);
    EXPECT_FALSE(banner.showing()) << "shown over the open popup";
    EXPECT_TRUE(banner.waiting());

    revenue.CloseUI();
    game.Step(2);
    EXPECT_TRUE(banner.showing()) << "the level-up shows once the popup has closed";
    EXPECT_EQ(game.TextOf("CelebrationTitle"), "Level up!");

    game.Step(20);
    revenue.OpenUI();
    game.Step(Celebration::kLeaveSeconds * 60 + 2);
    EXPECT_FALSE(banner.showing()) << "still over the popup that opened";
    EXPECT_FALSE(banner.gameObject().activeSelf());
}

}  // namespace
