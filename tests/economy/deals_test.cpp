/*
 * Drives the sponsor offers through the running game: a countdown adds rows to the panel, and
 * signing one takes its price, applies its effect and removes the row. Most tests use the
 * DealsPanel fixture, which waits for an offer and then turns it into the kind, amount and price
 * the test needs. The timer and price tests build their own games from several seeds, because they
 * check ranges of random draws. Money and gains are written straight into the state, and a frame
 * must pass before the sign control reflects them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/deal_object.h"
#include "economy/deals_container.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace {

// The real game, its deals panel counting down from the start.
class DealsPanel : public ::testing::Test {
protected:
    // The seed is fixed by default, so a test sees the same random offers on each run. The first
    // frame lets the scene start before anything is looked up.
    explicit DealsPanel(uint64_t seed = 1) : game(seed) { game.Step(1); }

    DealsContainer& deals() { return *game.scene().Find("Deals")->GetComponent<DealsContainer>(); }
    GameObject& badge() { return *game.scene().Find("DealsNotification"); }
    std::string TimerText() { return game.TextOf("DealsTimerText"); }
    // Steps whole seconds until the list holds one more offer; the seconds it took.
    int NextOffer(int most = 400) {
        // A change in the list's size is the signal, and -1 means that none came. The default
        // limit of 400 seconds is longer than the longest wait between offers, 299 seconds, so -1
        // then says that offers have stopped.
        const size_t before = deals().listOfDeals.size();
        for (int seconds = 1; seconds <= most; ++seconds) {
            game.Step(1, 1);
            if (deals().listOfDeals.size() != before) return seconds;
        }
        return -1;
    }
    // The newest offer, made into one of this kind and amount, at this price.
    DealObject& Offer(Deal::Type type, float amount, float cost = 100) {
        // Waits for an offer only if the panel has none; otherwise the newest row is rewritten in
        // place.
        if (deals().listOfDeals.empty()) NextOffer();
        DealObject& offer = *deals().listOfDeals.back();
        offer.type = type;
        offer.deal = amount;
        // Type and amount must be set before this call, which writes the row's texts from them. It
        // also draws a random price, so the wanted cost has to be assigned after it.
        offer.SetDeal();
        offer.cost = cost;
        return offer;
    }
    SaveScript& state() { return game.state(); }
    // Opens the panel as the bar would: its controls take presses only while it shows.
    void ShowPanel() { game.scene().Find("InboxCanvas")->GetComponent<PanelLayer>()->shown = true; }

    GameHarness game;
};

TEST_F(DealsPanel, TheFirstOfferComesWithinNineSecondsAndShowsTheBadge) {
    EXPECT_TRUE(deals().listOfDeals.empty());
    EXPECT_FALSE(badge().activeSelf());
    // Finding the text at position 0 means that the label starts with it.
    EXPECT_EQ(TimerText().rfind("Next offer in ", 0), 0u) << TimerText();
    const int seconds = NextOffer(20);
    EXPECT_GE(seconds, 5);
    EXPECT_LE(seconds, 10);  // the frame after the timer reaches 0
    EXPECT_TRUE(badge().activeSelf());
    DealObject& offer = *deals().listOfDeals[0];
    EXPECT_TRUE(offer.gameObject().activeInHierarchy());
    EXPECT_EQ(offer.gameObject().parent(), game.scene().Find("DealsContent"));
}

// Every seed: the first offer 5 to 9 seconds in, every later one 120 to 299 seconds after.
class DealTimer : public ::testing::TestWithParam<uint64_t> {};

TEST_P(DealTimer, OffersComeOnARandomTimer) {
    GameHarness game(GetParam());
    // A millisecond is enough to run the first frame, and too short to take a visible part off the
    // countdown.
    game.Step(1, 0.001f);
    auto& deals = *game.scene().Find("Deals")->GetComponent<DealsContainer>();
    // The countdown's first text is the drawn number of seconds.
    const std::string first = game.TextOf("DealsTimerText");
    // The conversion stops at the "s" behind the digits, so just the number is read.
    const int drawn = std::stoi(first.substr(std::string("Next offer in ").size()));
    EXPECT_GE(drawn, 5);
    EXPECT_LE(drawn, 9);
    int frames = 0;
    // The limit of 2000 frames is 20 seconds, twice the longest first wait, and keeps a timer that
    // does not fire from hanging the test.
    while (deals.listOfDeals.empty() && frames < 2000) {
        game.Step(1, 0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01, drawn, 0.02);
    game.Step(1, 0.001f);
    // 14 is the length of "Next offer in ". The short frame before it has written the new
    // countdown.
    const int next = std::stoi(game.TextOf("DealsTimerText").substr(14));
    EXPECT_GE(next, 120);
    EXPECT_LE(next, 299);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DealTimer, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

TEST_F(DealsPanel, TheCountdownShowsWholeSecondsWithHalvesToTheEvenNeighbour) {
    // The fixture has already used up a frame of the first countdown, so the game starts over to
    // get one that is still whole.
    game.Restart();
    game.Step(1, 0.5f);  // shows the drawn whole number, then counts half a second off
    const int drawn = std::stoi(TimerText().substr(14));
    // Halves are exact in binary, so the repeated subtraction does not drift away from the game's
    // own timer. With 7 drawn, the checks run from 6.5 down to 1.
    for (float left = static_cast<float>(drawn) - 0.5f; left > 0.9f; left -= 0.5f) {
        game.Step(1, 0.5f);
        // 6.5 shows 6, 5.5 shows 6, 2.5 shows 2.
        const int even = static_cast<int>(std::nearbyint(left));
        EXPECT_EQ(TimerText(), "Next offer in " + std::to_string(even) + "s") << left;
    }
}

TEST_F(DealsPanel, AtEightOffersNoNinthComesAndTheBadgeStaysDownUntilARowIsSigned) {
    for (int i = 0; i < 8; ++i)
        ASSERT_GT(NextOffer(), 0) << i;
    // Lowered by hand so that a later rise can come from a new offer alone.
    badge().SetActive(false);
    EXPECT_EQ(NextOffer(), -1) << "a ninth offer";
    EXPECT_EQ(deals().listOfDeals.size(), 8u);
    EXPECT_EQ(game.scene().Find("DealsContent")->children().size(), 8u);
    EXPECT_FALSE(badge().activeSelf());

    state().money = 1e6f;
    // Frees one place. The checks that follow show that signing leaves the badge down, and that
    // the countdown then fills the place and raises it.
    deals().listOfDeals[3]->SignDeal();
    game.Step(1);
    EXPECT_EQ(deals().listOfDeals.size(), 7u);
    EXPECT_FALSE(badge().activeSelf());
    EXPECT_GT(NextOffer(), 0);
    EXPECT_EQ(deals().listOfDeals.size(), 8u);
    EXPECT_TRUE(badge().activeSelf());
}

TEST_F(DealsPanel, SigningRemovesExactlyThatRowAndTheOthersKeepTheirOrderAndPrices) {
    for (int i = 0; i < 4; ++i)
        NextOffer();
    // A copy, because signing changes the container's own list. After the press rows[1] must not
    // be dereferenced, while the other three pointers stay good.
    std::vector<DealObject*> rows = deals().listOfDeals;
    std::vector<float> prices;
    for (DealObject* row : rows)
        prices.push_back(row->cost);
    state().money = 1e6f;
    // Gains this high would give far higher prices if the rows were priced again.
    state().clickPower = 1e5f;  // later gains do not reprice the rows on the panel
    game.Step(1);
    // The money covers the price by now, so the hidden panel is what makes the input refuse this
    // press. The same press succeeds once the panel shows.
    EXPECT_FALSE(game.engine().input.Press(*rows[1]->b)) << "the panel is hidden";
    ShowPanel();
    ASSERT_TRUE(game.engine().input.Press(*rows[1]->b));
    game.Step(1);
    ASSERT_EQ(deals().listOfDeals.size(), 3u);
    EXPECT_EQ(deals().listOfDeals[0], rows[0]);
    EXPECT_EQ(deals().listOfDeals[1], rows[2]);
    EXPECT_EQ(deals().listOfDeals[2], rows[3]);
    EXPECT_EQ(deals().listOfDeals[1]->cost, prices[2]);
    EXPECT_EQ(game.scene().Find("DealsContent")->children().size(), 3u);
    // The list closes up: the third row now stands where the second stood.
    EXPECT_EQ(
        rows[2]->gameObject().transform.position.y,
        rows[0]->gameObject().transform.position.y - rows[0]->gameObject().transform.size.y - 24);
}

TEST_F(DealsPanel, TheSignControlWorksExactlyWhileTheMoneyCoversThePrice) {
    DealObject& offer = Offer(Deal::Type::AmountOfFollowers, 25, 150);
    state().money = 149;
    game.Step(1);
    EXPECT_FALSE(offer.b->interactable);
    // Called past the disabled control: SignDeal checks the money itself and leaves the balance,
    // the followers and the row as they were.
    offer.SignDeal();
    EXPECT_EQ(state().money, 149);
    EXPECT_EQ(state().followers, 0);
    EXPECT_EQ(deals().listOfDeals.size(), 1u);
    // The limit is inclusive: exactly the price is enough and leaves 0.
    state().money = 150;
    game.Step(1);
    EXPECT_TRUE(offer.b->interactable);
    offer.SignDeal();
    EXPECT_EQ(state().money, 0);
}

TEST_F(DealsPanel, AFollowerGiftAddsFollowersButNotTowardTheLevel) {
    DealObject& offer = Offer(Deal::Type::AmountOfFollowers, 25);
    state().money = 500;
    offer.SignDeal();
    game.Step(1);
    EXPECT_EQ(state().money, 400);
    EXPECT_EQ(state().followers, 25);
    // The gift raises the total of followers, while the count that leads to the next level stays
    // at 0.
    EXPECT_EQ(state().currentFollows, 0);
    EXPECT_EQ(state().level, 1);
    EXPECT_TRUE(deals().listOfDeals.empty());
}

TEST_F(DealsPanel, AMultiplierDealReplacesTheMultiplierInForceRatherThanCompoundingIt) {
    DealObject& offer = Offer(Deal::Type::WithdrawMultiplier, 3);
    state().money = 500;
    state().multiplier = 2;
    offer.SignDeal();
    // 3 takes the place of 2; compounding would have made it 6.
    EXPECT_EQ(state().multiplier, 3);
}

TEST_F(DealsPanel, AFollowerBoostGivesEveryCardThereNowFollowersOnEachTapForThirtySeconds) {
    state().CreateVideo(0, 0, 0, 0, 0, "first", 0);
    state().CreateVideo(0, 0, 0, 0, 0, "second", 0);
    game.Step(1);
    // Collected before the signing, so that the card made afterwards can be told apart as the one
    // not in this list.
    const auto cards = game.scene().FindComponents<VideoObject>();
    ASSERT_EQ(cards.size(), 2u);
    DealObject& offer = Offer(Deal::Type::FollowerEveryClick, 5);
    state().money = 500;
    offer.SignDeal();
    // Created after the signing but before the next frame, the closest a new card can come to the
    // boost without getting it.
    state().CreateVideo(0, 0, 0, 0, 0, "later", 0);
    game.Step(1);
    for (VideoObject* card : cards)
        EXPECT_EQ(card->followersPerClick, 5);
    for (VideoObject* card : game.scene().FindComponents<VideoObject>()) {
        if (std::find(cards.begin(), cards.end(), card) == cards.end()) {
            EXPECT_EQ(card->followersPerClick, 0) << "a card made later gets no boost";
        }
    }
    cards[0]->Click();
    EXPECT_EQ(state().followers, 5);
    // With the one frame above, 1741 frames have passed, about 29 seconds, and the boost still
    // counts. The 60 frames further down carry it past 30.
    game.Step(29 * 60);
    cards[1]->Click();
    EXPECT_EQ(state().followers, 10);
    game.Step(60);
    for (VideoObject* card : cards)
        EXPECT_EQ(card->followersPerClick, 0);
    cards[0]->Click();
    EXPECT_EQ(state().followers, 10) << "the boost is over";
}

TEST_F(DealsPanel, SigningPlaysTheEffectWhereThePlayerTouchedAndTakesTheRowAway) {
    DealObject& offer = Offer(Deal::Type::AmountOfFollowers, 10);
    state().money = 500;
    // The control becomes pressable in a frame that sees the money, so one has to run before the
    // press.
    game.Step(1);
    GameObject& row = offer.gameObject();
    ShowPanel();
    ASSERT_TRUE(game.engine().input.Press(*offer.b));
    GameObject& holder = *game.scene().Find("Particles");
    ASSERT_EQ(holder.children().size(), 1u);
    EXPECT_TRUE(holder.children()[0]->GetComponent<ParticleSystem>()->IsPlaying());
    // No frame has run since the press, so the row is marked as destroyed but can still be read
    // through this reference.
    EXPECT_TRUE(row.destroyed());
}

// The gains and the price range expected for them. Gains of 10000 give 2250 to 6750, which is
// 0.225 and 0.675 of their sum. Gains of 1 and of 500 share the range 113 to 338, because the base
// does not fall below 500.
struct PriceCase {
    float clickPower;
    float clickPowerPerSec;
    float lowest;
    float highest;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// PriceCase.
void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << "gains " << c.clickPower << " + " << c.clickPowerPerSec;
}

class DealPrice : public ::testing::TestWithParam<PriceCase> {};

// Many draws over many seeds: every price is a whole number within its range.
TEST_P(DealPrice, LiesBetweenAQuarterAndTwoThirdsOfTheGainsOnABaseOfAtLeast500) {
    const PriceCase& c = GetParam();
    // Starting values outside any expected range, so the first draw replaces both.
    float lowest = 1e30f, highest = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        GameHarness game(seed);
        game.Step(1);
        // Set before the draws below, since SetDeal prices an offer from the gains of that moment.
        game.state().clickPower = c.clickPower;
        game.state().clickPowerPerSec = c.clickPowerPerSec;
        auto& deals = *game.scene().Find("Deals")->GetComponent<DealsContainer>();
        while (deals.listOfDeals.empty())
            game.Step(1, 1);
        DealObject& offer = *deals.listOfDeals[0];
        for (int draw = 0; draw < 200; ++draw) {
            // Each call draws a new price for the same row, which gives 1200 draws over the six
            // seeds without waiting for more offers.
            offer.SetDeal();
            EXPECT_EQ(offer.cost, std::nearbyint(offer.cost));
            lowest = std::min(lowest, offer.cost);
            highest = std::max(highest, offer.cost);
        }
        EXPECT_EQ(game.TextOf("DealCostText"), "$" + std::to_string(int(offer.cost)));
    }
    EXPECT_GE(lowest, c.lowest);
    EXPECT_LE(highest, c.highest);
    // The draws spread over the range, not one end of it.
    EXPECT_LT(lowest, c.lowest + (c.highest - c.lowest) * 0.1f);
    // For the range 2250 to 6750 a tenth is 450, so some draw has to lie below 2700 and some other
    // above 6300.
    EXPECT_GT(highest, c.highest - (c.highest - c.lowest) * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Gains, DealPrice,
                         ::testing::Values(PriceCase{1, 0, 113, 338}, PriceCase{300, 200, 113, 338},
                                           PriceCase{9000, 1000, 2250, 6750},
                                           PriceCase{0, 20000, 4500, 13500}));

// An offer's kind and amount, the language, and the description expected, in which 1.5 keeps its
// decimal and 3 is written without one.
struct DescriptionCase {
    Deal::Type type;
    float amount;
    int language;
    std::string text;
};

void PrintTo(const DescriptionCase& c, std::ostream* out) {
    *out << "type " << int(c.type) << " in language " << c.language;
}

class DealDescription : public DealsPanel, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DealDescription, SaysWhatTheOfferGivesInThePlayersLanguage) {
    const DescriptionCase& c = GetParam();
    // The language has to be set before Offer, because the texts are written there and are read
    // below without another frame.
    game.engine().prefs.SetInt("language", c.language);
    DealObject& offer = Offer(c.type, c.amount);
    EXPECT_EQ(game.TextOf("DealDescriptionText"), c.text);
    // The names have two entries. A language other than 1 takes the first, so language 7 still
    // shows a name although its description is empty.
    EXPECT_EQ(game.TextOf("DealNameText"), offer.name.at(c.language == 1 ? 1 : 0));
    EXPECT_EQ(game.scene().Find("DealLogo")->GetComponent<Image>()->sprite, offer.logo_s);
    EXPECT_EQ(game.scene().Find("DealMask")->GetComponent<Image>()->sprite, offer.logo_s);
}

using T = Deal::Type;
INSTANTIATE_TEST_SUITE_P(
    Texts, DealDescription,
    ::testing::Values(
        DescriptionCase{T::FollowerEveryClick, 5, 0,
                        "You earn 5 followers every click for 30 seconds"},
        DescriptionCase{T::WithdrawMultiplier, 1.5f, 0,
                        "Your next salary would be multiplied by 1.5"},
        DescriptionCase{T::AmountOfFollowers, 150, 0, "You will get +150 new followers"},
        DescriptionCase{T::FollowerEveryClick, 5, 1,
                        "Dostajesz 5 followersów co kliknięcie przez 30 sekund"},
        DescriptionCase{T::WithdrawMultiplier, 3, 1, "Twoja wypłata zostanie pomnożona razy 3"},
        DescriptionCase{T::AmountOfFollowers, 25, 1, "Dostajesz 25 nowych followersów"},
        // A language the game does not know gets no description.
        DescriptionCase{T::AmountOfFollowers, 25, 7, ""}));

TEST(DealsCatalogue, OffersEveryKindFromAtLeastEightSponsorsNamedInBothLanguages) {
    GameHarness game;
    game.Step(1);
    const auto& deals = game.scene().Find("Deals")->GetComponent<DealsContainer>()->deals;
    ASSERT_GE(deals.size(), 8u);
    // One flag for each kind, indexed by the enum's value, so the values must stay within 0 to 2.
    bool kinds[3] = {};
    for (const Deal& deal : deals) {
        kinds[static_cast<int>(deal.type)] = true;
        // Stops the test if a name is lacking, since the next lines index both entries.
        ASSERT_EQ(deal.name.size(), 2u);
        EXPECT_FALSE(deal.name[0].empty());
        EXPECT_FALSE(deal.name[1].empty());
        EXPECT_GT(deal.deal, 0);
    }
    EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2]);
}

}  // namespace
