/*
 * Runs an upgrade row inside the real game and checks what it shows, what a purchase or a rewarded
 * level changes, what a restart keeps and when the badge goes up. Most tests set the player's
 * money, let a frame pass so that texts and badge catch up, and then press the control or call the
 * row directly. A restart replaces the scene, so the row has to be built again before it is used.
 * The last test leaves the added row aside and looks at the rows the game itself holds.
 */
#include "economy/upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/panel_handler.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/game_harness.h"

namespace {

// Stands in for the ad component: remembers the rows that asked for a video.
class FakeAds : public Component, public UpgradeAds {
public:
    std::string_view Kind() const override { return "FakeAds"; }
    // Only records the request and grants nothing, so a test can tell asking for a video from
    // being rewarded for one.
    void RequestRewardBasedVideoForUpgrade(Upgrade* row) override { asked.push_back(row); }
    std::vector<Upgrade*> asked;
};

// The real game with one more upgrade row of known values, "Test row", added before the
// first frame: a first price of 1000 and a gain of 10 views per tap.
class UpgradeRow : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    // Builds the row (again, after a restart) and runs the first frame.
    void Build(WhatUpgrade kind = WhatUpgrade::perClick, float firstPrice = 1000,
               int requiredLevel = 1) {
        // The panel's own rows sleep, so the badge is this row's alone.
        for (GameObject* shipped : game.scene().FindAll("upgrade"))
            shipped->SetActive(false);
        // Shares its name with the shipped rows, so it has to be created after the loop above, or
        // it would be put to sleep with them.
        GameObject& object = game.scene().CreateObject("upgrade");
        row = &object.AddComponent<Upgrade>();
        // English comes first and Polish second, matching the stored language values 0 and 1. The
        // first name is also the key the level is stored under.
        row->upgradeName = {"Test row", "Wiersz testowy"};
        row->givesText = {"views per tap", "wyświetleń za klik"};
        row->lockedText = {"Level 3 needed", "Wymaga poziomu 3"};
        row->upg = kind;
        // The one gain figure serves both kinds: upg decides whether it goes to the gain per tap
        // or per second.
        row->clickPower = 10;
        row->SetFirstPrice(firstPrice);
        row->SetRequiredLevel(requiredLevel);
        row->prefabParticle = [](GameObject& made) { made.AddComponent<ParticleSystem>(); };
        object.AddChild("Card");
        row->upgradeNameText = &object.AddChild("Name").AddComponent<Text>();
        row->upgradeLevelText = &object.AddChild("Level").AddComponent<Text>();
        row->upgradeGivesText = &object.AddChild("Gives").AddComponent<Text>();
        // The control sits on a child, so hiding it leaves the row's own object active. The cost
        // text hangs below it and disappears with it.
        GameObject& buy = object.AddChild("Buy");
        row->b[0] = &buy.AddComponent<Button>();
        // A simulated press ends in the same Buy() that other tests call directly.
        row->b[0]->AddListener("Upgrade.Buy", [this] { row->Buy(); });
        row->upgradeCostText = &buy.AddChild("Cost").AddComponent<Text>();
        game.Step(1);
        // The bar hid every row as it opened the home panel; this one stands outside the
        // panel, shown, so the badge is tested on whatever panel is open.
        row->TurnOff(true);
    }
    // Builds with the default price and required level. A test that needs others calls
    // game.Restart() and Build() itself.
    void Restart(WhatUpgrade kind = WhatUpgrade::perClick) {
        game.Restart();
        Build(kind);
    }
    // Gives the player this much money and lets a frame pass.
    void Money(float money) {
        // Replaces the balance instead of adding to it: Money(10) after Money(1500) leaves 10.
        game.state().money = money;
        game.Step(1);
    }
    // Looked up on each call, so no reference to a badge from before a restart is kept.
    GameObject& badge() { return *game.scene().Find("notification_upg"); }
    // The default of -1 tells a level that was never stored from a stored 0.
    int Stored() { return game.engine().prefs.GetInt("Test row", -1); }

    GameHarness game;
    // Owned by the scene, and set anew by each Build().
    Upgrade* row = nullptr;
};

TEST_F(UpgradeRow, AFreshRowShowsLevelZeroAndItsFirstPrice) {
    Money(0);
    EXPECT_EQ(row->upgradeNameText->text, "Test row");
    EXPECT_EQ(row->upgradeGivesText->text, "+10 views per tap");
    EXPECT_EQ(row->upgradeLevelText->text, "0");
    EXPECT_EQ(row->upgradeCostText->text, "$1000 or WATCH AD");
    EXPECT_EQ(row->minCost, 1000);
}

TEST_F(UpgradeRow, APurchaseTakesThePriceAddsTheGainStoresTheLevelAndRaisesThePrice) {
    Money(1500);
    // Read before the purchase, so the check is on the gain alone, whatever power the game starts
    // with.
    const float clickPower = game.state().clickPower;
    EXPECT_EQ(row->upgradeCostText->text, "$1000");
    ASSERT_TRUE(game.engine().input.Press(*row->b[0]));
    game.Step(1);
    EXPECT_EQ(game.state().money, 500);
    EXPECT_EQ(game.state().clickPower, clickPower + 10);
    EXPECT_EQ(game.state().clickPowerPerSec, 0);
    EXPECT_EQ(row->upgradeLevelText->text, "1");
    // The next price is 1000 + 2500 = 3500. The 500 left is short of it, so the offer of an ad
    // returns.
    EXPECT_EQ(row->upgradeCostText->text, "$3500 or WATCH AD");
    EXPECT_EQ(Stored(), 1) << "stored under the English name";
}

// The level's key is the row's English name whatever the language: bought in Polish, the level
// is still there in English.
TEST_F(UpgradeRow, ALevelBoughtInOneLanguageIsThereInTheOther) {
    game.engine().prefs.SetInt("language", 1);
    game.Step(1);  // a key set at once reaches the disk by the end of the frame
    Restart();
    Money(1500);
    row->Buy();
    game.Step(1);
    EXPECT_EQ(Stored(), 1);
    // Still the default, so nothing was stored under the Polish name.
    EXPECT_EQ(game.engine().prefs.GetInt("Wiersz testowy", -1), -1);
    game.engine().prefs.SetInt("language", 0);
    game.Step(1);
    Restart();
    EXPECT_EQ(row->upgradeNameText->text, "Test row");
    EXPECT_EQ(row->level(), 1);
    EXPECT_EQ(row->upgradeLevelText->text, "1");
}

// The boundary case: a price is affordable when the money equals it, not only when it exceeds it.
TEST_F(UpgradeRow, MoneyEqualToThePriceBuysAndLeavesNothing) {
    Money(1000);
    EXPECT_EQ(row->upgradeCostText->text, "$1000");
    row->Buy();
    EXPECT_EQ(game.state().money, 0);
    EXPECT_EQ(row->level(), 1);
}

TEST_F(UpgradeRow, APerSecondRowRaisesTheGainPerSecondAndSaysSoInBothLanguages) {
    Restart(WhatUpgrade::perSecond);
    // Build() gave this row "views per tap" as its text, so the wording for a gain per second
    // comes from the row's kind and not from givesText.
    EXPECT_EQ(row->upgradeGivesText->text, "+10 views per second");
    Money(1000);
    const float clickPower = game.state().clickPower;
    row->Buy();
    EXPECT_EQ(game.state().clickPowerPerSec, 10);
    EXPECT_EQ(game.state().clickPower, clickPower);
    game.engine().prefs.SetInt("language", 1);
    row->UpdateLanguage();
    EXPECT_EQ(row->upgradeGivesText->text, "+10 co sekundę");
    EXPECT_EQ(row->upgradeNameText->text, "Wiersz testowy");
}

// The stored level is written before the game starts; price is what the next level should then
// cost.
struct CostCase {
    float firstPrice;
    int storedLevel;
    float price;
};

// GoogleTest finds this by argument type and uses it to describe a failing case in words instead
// of raw bytes.
void PrintTo(const CostCase& c, std::ostream* out) {
    *out << "first price " << c.firstPrice << " at level " << c.storedLevel;
}

class CostRule : public UpgradeRow, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CostRule, EachLevelAddsTheSameStepOfTwoAndAHalfFirstPricesRounded) {
    const CostCase& c = GetParam();
    game.engine().prefs.SetInt("Test row", c.storedLevel);
    // No frame passes between setting the key and the restart, so the level has to be saved
    // explicitly.
    ASSERT_TRUE(game.engine().prefs.Save());
    game.Restart();
    Build(WhatUpgrade::perClick, c.firstPrice);
    EXPECT_EQ(row->cost(), c.price);
    EXPECT_EQ(row->level(), c.storedLevel);
    EXPECT_EQ(row->upgradeLevelText->text, std::to_string(c.storedLevel));
}

// The step is rounded once and then multiplied by the level. For a first price of 5 at level 2
// that is 5 + 2 * 12 = 29, where rounding only the total would give 30. For 10 at level 4 it is 10
// + 4 * 25 = 110.
INSTANTIATE_TEST_SUITE_P(Prices, CostRule,
                         ::testing::Values(CostCase{1000, 0, 1000}, CostCase{1000, 1, 3500},
                                           CostCase{1000, 3, 8500},
                                           // 12.5 rounds to the even 12, 37.5 to the even 38.
                                           CostCase{5, 1, 17}, CostCase{5, 2, 29},
                                           CostCase{15, 1, 53}, CostCase{15, 2, 91},
                                           CostCase{10, 4, 110}));

TEST_F(UpgradeRow, ALockedRowShowsItsLockedTextAndCannotBeBoughtWhateverTheMoney) {
    game.Restart();
    Build(WhatUpgrade::perClick, 1000, 3);
    game.state().level = 2;
    Money(1e6f);
    EXPECT_EQ(row->upgradeCostText->text, "Level 3 needed");
    EXPECT_FALSE(row->b[0]->CanPress());
    // Both calls go past the disabled control, so the row itself has to refuse a purchase and a
    // reward while locked.
    row->Buy();
    row->WatchReward();
    EXPECT_EQ(row->level(), 0);
    EXPECT_EQ(game.state().money, 1e6f);
    EXPECT_FALSE(badge().activeSelf());

    // Reaching the required level exactly is enough to unlock. The control can then be pressed
    // even at 999, because a press without enough money asks for an ad.
    game.state().level = 3;
    Money(999);
    EXPECT_TRUE(row->b[0]->CanPress());
    EXPECT_EQ(row->upgradeCostText->text, "$1000 or WATCH AD");
    Money(1000);
    EXPECT_EQ(row->upgradeCostText->text, "$1000");
}

TEST_F(UpgradeRow, ShortOfMoneyTheControlAsksTheAdComponentForThisRowAndPaysNothing) {
    economy_test::WithoutAdComponent(game);
    Build();
    Money(10);
    // Without the ad component the press does nothing at all.
    row->Buy();
    EXPECT_EQ(row->level(), 0);

    game.Restart();
    economy_test::WithoutAdComponent(game);
    // Added before Build() runs the row's first frame, so it is already in the scene whenever the
    // row looks for an ad component.
    auto& ads = game.scene().CreateObject("AdManager").AddComponent<FakeAds>();
    Build();
    Money(10);
    ASSERT_TRUE(game.engine().input.Press(*row->b[0]));
    ASSERT_EQ(ads.asked.size(), 1u);
    EXPECT_EQ(ads.asked[0], row);
    // Asking alone changes nothing; the level comes only with WatchReward().
    EXPECT_EQ(row->level(), 0);
    EXPECT_EQ(game.state().money, 10);
}

TEST_F(UpgradeRow, ARewardedLevelIsFreeAndRaisesThePriceAsABoughtOneDoes) {
    Money(10);
    const float clickPower = game.state().clickPower;
    // Called with 10 in hand against a price of 1000, so the level cannot have come from an
    // ordinary purchase.
    row->WatchReward();
    game.Step(1);
    EXPECT_EQ(game.state().money, 10);
    EXPECT_EQ(game.state().clickPower, clickPower + 10);
    EXPECT_EQ(row->cost(), 3500);
    EXPECT_EQ(row->upgradeLevelText->text, "1");
    EXPECT_EQ(Stored(), 1);
}

TEST_F(UpgradeRow, APurchasePlaysACopyOfTheEffectWhereThePlayerTouched) {
    Money(1000);
    ASSERT_TRUE(game.engine().input.Press(*row->b[0]));
    // No frame has passed since the press, so the copy is made during the press itself.
    GameObject& holder = *game.scene().Find("Particles");
    ASSERT_EQ(holder.children().size(), 1u);
    GameObject& effect = *holder.children()[0];
    EXPECT_TRUE(effect.GetComponent<ParticleSystem>()->IsPlaying());
    const Vec3 touch = game.engine().input.ScreenToWorld(game.engine().input.lastTouch());
    EXPECT_EQ(effect.transform.position.x, touch.x);
    EXPECT_EQ(effect.transform.position.y, touch.y);
    EXPECT_EQ(effect.transform.position.z, 0);
    game.Step(120);
    EXPECT_TRUE(holder.children().empty()) << "the copy is removed once it has played";
}

// How often the audio device was asked to play the "buy" effect's clip.
long BuySounds(GameHarness& game) {
    // Counts over the whole list of plays, so the test below compares running totals: 0, then 1,
    // then 2.
    return std::count_if(game.audio().played.begin(), game.audio().played.end(),
                         [](const auto& play) { return play.clip == "buy"; });
}

TEST_F(UpgradeRow, ABoughtLevelAndARewardedOnePlayTheBuySoundAndAShortPressDoesNot) {
    Money(10);
    ASSERT_TRUE(game.engine().input.Press(*row->b[0]));  // short: asks for an ad instead
    game.Step(1);
    EXPECT_EQ(BuySounds(game), 0);
    Money(1000);
    ASSERT_TRUE(game.engine().input.Press(*row->b[0]));
    game.Step(1);
    EXPECT_EQ(BuySounds(game), 1);
    row->WatchReward();
    game.Step(1);
    EXPECT_EQ(BuySounds(game), 2);
}

TEST_F(UpgradeRow, TheBadgeGoesUpOncePerLevelWhileThePlayerIsOnAnotherPanel) {
    Money(1000);
    EXPECT_TRUE(badge().activeSelf());
    // The bar hides it when the upgrades panel opens; the row does not raise it again.
    badge().SetActive(false);
    // The money still covers the price during these frames, so the badge stays down because it was
    // already raised for this level.
    game.Step(5);
    EXPECT_FALSE(badge().activeSelf());
    // After the next level is bought, it goes up again while the next price is affordable.
    Money(5000);
    // Leaves 5000 - 1000 = 4000, which covers the next price of 3500.
    row->Buy();
    game.Step(1);
    EXPECT_TRUE(badge().activeSelf());
}

TEST_F(UpgradeRow, TheBadgeWaitsWhileTheUpgradesPanelIsOpen) {
    PanelHandler& bar = *game.scene().Find("PanelHandler")->GetComponent<PanelHandler>();
    // Opened before the money arrives, so the price becomes affordable while the panel is already
    // showing.
    bar.ClickUpgrades();
    Money(1000);
    game.Step(5);
    EXPECT_FALSE(badge().activeSelf());
    bar.ClickDeals();
    game.Step(1);
    // Waiting did not use up this level's one raise: the badge goes up as soon as another panel is
    // open.
    EXPECT_TRUE(badge().activeSelf());
}

TEST_F(UpgradeRow, AfterARestartLevelsPricesAndGainsAreAsBeforeAndTheBadgeRisesAgain) {
    Money(5000);
    row->Buy();
    game.Step(1);
    const float clickPower = game.state().clickPower;
    game.state().Save();
    Restart();
    EXPECT_EQ(row->level(), 1);
    EXPECT_EQ(row->cost(), 3500);
    // An unchanged power shows that loading a stored level does not add its gain a second time.
    EXPECT_EQ(game.state().clickPower, clickPower);
    EXPECT_EQ(game.state().money, 4000);
    game.Step(1);
    // The 4000 kept covers the price of 3500, and the raise made before the restart does not hold
    // this one back.
    EXPECT_TRUE(badge().activeSelf());
}

TEST_F(UpgradeRow, TurnOffHidesTheVisiblePartsAndTheRowGoesOnWorking) {
    row->TurnOff(false);
    for (const char* part : {"Card", "Name", "Level", "Gives", "Buy"})
        EXPECT_FALSE(row->gameObject().Child(part)->activeSelf()) << part;
    // Only the children are switched off. The row's own object stays active, which keeps it
    // watching the money.
    EXPECT_TRUE(row->gameObject().activeSelf());
    Money(1000);
    EXPECT_TRUE(badge().activeSelf()) << "a hidden row still watches the money";
    row->TurnOff(true);
    for (const char* part : {"Card", "Name", "Level", "Gives", "Buy"})
        EXPECT_TRUE(row->gameObject().Child(part)->activeSelf()) << part;
}

TEST(UpgradesPanel, HoldsRowsOfBothKindsAndSomeWaitForALevel) {
    GameHarness game;
    game.Step(1);
    const auto& rows = game.scene().FindAll("upgrade");
    ASSERT_GE(rows.size(), 6u);
    int perTap = 0, perSecond = 0, locked = 0;
    for (GameObject* object : rows) {
        const Upgrade& row = *object->GetComponent<Upgrade>();
        (row.upg == WhatUpgrade::perClick ? perTap : perSecond) += 1;
        // A required level of 1 is the default in Build() and counts as open from the start.
        if (row.requiredLevel() > 1) ++locked;
        ASSERT_NE(row.b[0], nullptr);
        EXPECT_NE(&row.b[0]->gameObject(), object) << "hiding the control must not stop the row";
    }
    EXPECT_GT(perTap, 0);
    EXPECT_GT(perSecond, 0);
    EXPECT_GT(locked, 0);
    // Hidden until the bar opens it, and untouchable while hidden.
    GameObject& panel = *game.scene().Find("UpgradesCanvas");
    EXPECT_FALSE(panel.GetComponent<PanelLayer>()->shown);
    EXPECT_FALSE(rows[0]->GetComponent<Upgrade>()->b[0]->CanPress());
    game.scene().Find("PanelHandler")->GetComponent<PanelHandler>()->ClickUpgrades();
    EXPECT_TRUE(panel.GetComponent<PanelLayer>()->shown);
    game.state().money = 1e6f;
    game.Step(1);
    // Relies on the first row being open at the starting level, since a locked row cannot be
    // pressed whatever the money.
    EXPECT_TRUE(rows[0]->GetComponent<Upgrade>()->b[0]->CanPress());
}

}  // namespace
