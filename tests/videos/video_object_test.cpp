/*
 * Drives a video card in a running game and checks what its controls do to the saved records, the
 * followers and the screen. The tests set up the shared SaveScript or a record, act on the card
 * and read the results back. Some call the card's methods directly, others press a control by its
 * name in the scene. Texts and rows are filled in by frames, so those tests must call Step between
 * the action and the check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "economy/e_cpm.h"
#include "platform/core/animation.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "platform/video.h"
#include "shell/popup.h"
#include "state/number_notation.h"
#include "tests/videos/feed_fixture.h"
#include "videos/card_links.h"
#include "videos/comments_handler.h"
#include "videos/video_comments.h"

namespace {

// ---- the tap counters ------------------------------------------------------------------

struct TapCase {
    const char* name;
    float clickPower;
    int taps;
    // Totals expected after all the taps. They are fractions where one tap overfills a counter: a
    // gain of 25 against a cap of 10 pays 2.5 likes.
    float likes, comments, shares, followers;
};

// GoogleTest finds this overload through the namespace of TapCase and prints the case's name on a
// failure, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class TapCounters : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapCounters, PayTheWholeRatioOfAFullCounterAndCarryNothingOver) {
    const TapCase& c = GetParam();
    FeedGame feed(1);
    SaveScript& s = feed.state();
    s.clickPower = c.clickPower;
    VideoObject& card = feed.CardAt(0);
    for (int i = 0; i < c.taps; ++i)
        card.Click();
    EXPECT_FLOAT_EQ(card.v->Likes, c.likes);
    EXPECT_FLOAT_EQ(card.v->Comments, c.comments);
    EXPECT_FLOAT_EQ(card.v->Shares, c.shares);
    EXPECT_FLOAT_EQ(s.followers, c.followers);
    EXPECT_FLOAT_EQ(s.currentFollows, c.followers) << "tap followers count toward the level";
    EXPECT_FLOAT_EQ(card.v->Views, c.clickPower * float(c.taps));
    EXPECT_FLOAT_EQ(card.v->ViewsUnWithdrawed, c.clickPower * float(c.taps));
}

// The rows follow from caps of 10 for likes, 50 for comments, 200 for shares and 300 for
// followers. Eight taps at 25 make 200: each pays 2.5 likes, every second one fills the comments,
// the eighth fills the shares, and the followers still lack 100. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AtTheLoadedCaps, TapCounters,
    ::testing::Values(
        TapCase{"NineTapsNoLike", 1, 9, 0, 0, 0, 0}, TapCase{"TenTapsOneLike", 1, 10, 1, 0, 0, 0},
        // The eleventh tap starts a new count from 1: nineteen taps are still one like.
        TapCase{"NineteenTapsOneLike", 1, 19, 1, 0, 0, 0},
        TapCase{"TwentyTapsTwoLikes", 1, 20, 2, 0, 0, 0},
        TapCase{"FiftyTapsOneComment", 1, 50, 5, 1, 0, 0},
        TapCase{"ThreeHundredTaps", 1, 300, 30, 6, 1, 1},
        // A gain above a cap pays the whole ratio on every tap.
        TapCase{"Gain25OneTap", 25, 1, 2.5f, 0, 0, 0}, TapCase{"Gain25TwoTaps", 25, 2, 5, 1, 0, 0},
        TapCase{"Gain25EightTaps", 25, 8, 20, 4, 1, 0},
        TapCase{"Gain25TwelveTaps", 25, 12, 30, 6, 1, 1},
        // 15 against 10 pays 1.5 and keeps no remainder: 4 taps are 6 likes, never 6 + a bit.
        TapCase{"Gain15FourTaps", 15, 4, 6, 1.2f, 0, 0},
        // 35 against 50: the second tap fills 70 / 50 and pays 1.4 comments.
        TapCase{"Gain35TwoTaps", 35, 2, 7, 1.4f, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapCounters, FollowTheCapsOfTheMomentOfTheTap) {
    FeedGame feed(1);
    VideoObject& card = feed.CardAt(0);
    for (int i = 0; i < 10; ++i)
        card.Click();
    ASSERT_FLOAT_EQ(card.v->Likes, 1);
    feed.state().LevelStatus();  // like cap 12.5
    // The tenth tap left the count at zero. Against a cap of 12.5, twelve taps fall short and the
    // thirteenth pays 13 / 12.5 = 1.04, so the likes reach 2.04.
    for (int i = 0; i < 12; ++i)
        card.Click();
    EXPECT_FLOAT_EQ(card.v->Likes, 1);
    card.Click();
    EXPECT_FLOAT_EQ(card.v->Likes, 1 + 13 / 12.5f);
}

TEST(TapCounters, AFollowerMovesTheProgressBar) {
    FeedGame feed(1);
    SaveScript& s = feed.state();
    s.clickPower = 300;
    feed.game.Step(1);
    // Cleared after the frame and right before the tap, so that only the tap can set it again. One
    // tap of 300 fills the follower counter and pays one follower.
    s.changeProgress = false;
    feed.CardAt(0).Click();
    EXPECT_TRUE(s.changeProgress);
}

// ---- the deal followers, the per-second gain -------------------------------------------

TEST(FollowerDeal, AddsFollowersOnEveryTapForThirtySecondsWithoutRaisingTheLevel) {
    FeedGame feed(1);
    SaveScript& s = feed.state();
    VideoObject& card = feed.CardAt(0);
    // The deal is started by hand: the amount first, then the routine that later sets it back to
    // zero. Two taps bring 2 x 4 = 8 followers; at a gain of 1 they are far from filling the
    // follower counter, so currentFollows stays at 0.
    card.followersPerClick = 4;
    card.StartRoutine(card.ResetFollowersPerClick());
    card.Click();
    card.Click();
    EXPECT_FLOAT_EQ(s.followers, 8);
    EXPECT_FLOAT_EQ(s.currentFollows, 0);
    // Steps of 0.25 s add up exactly in binary, so 116 of them are 29 s and the next four end on
    // 30 s, without the rounding drift of a step of 1/60.
    feed.game.Step(29 * 4, 0.25f);
    EXPECT_FLOAT_EQ(card.followersPerClick, 4) << "still running after 29 s";
    feed.game.Step(4, 0.25f);
    EXPECT_FLOAT_EQ(card.followersPerClick, 0);
    card.Click();
    EXPECT_FLOAT_EQ(s.followers, 8);
}

TEST(PerSecondGain, AddsToEveryVideoOnceASecondAndFeedsNoCounter) {
    FeedGame feed(3);
    SaveScript& s = feed.state();
    s.clickPowerPerSec = 50;
    const float before = s.videos[0].Views;
    feed.game.Step(60 * 4);  // four seconds
    for (const Video& video : s.videos) {
        // The tolerance is one tick of 50 and a little for rounding, since the test does not fix
        // where the ticks fall within the four seconds: a fifth one gives 250.
        EXPECT_NEAR(video.Views - before, 200, 50.5f) << "four or five seconds' worth";
        EXPECT_EQ(video.Views, video.ViewsUnWithdrawed);
        EXPECT_EQ(video.Likes, 0) << "the gain per second feeds no counter";
    }
    EXPECT_EQ(s.videos[0].Views, s.videos[2].Views);
}

TEST(PerSecondGain, NothingWhileTheGainIsNotPositive) {
    FeedGame feed(1);
    SaveScript& s = feed.state();
    s.clickPowerPerSec = -5;
    // 120 frames are two seconds, long enough for a gain per second to show. The -5 checked
    // afterwards therefore comes from the one direct call.
    feed.game.Step(120);
    EXPECT_EQ(s.videos[0].Views, 0);
    feed.CardAt(0).ClickPerSecOffline();
    EXPECT_EQ(s.videos[0].Views, -5) << "the offline step has no test for a positive gain";
}

// ---- the heart and the other controls --------------------------------------------------

TEST(Heart, TogglesOneLikeAndBurstsOnlyWhenSet) {
    FeedGame feed(1);
    VideoObject& card = feed.CardAt(0);
    auto* burst = feed.game.scene().Find("ParticleSystemHearth")->GetComponent<ParticleSystem>();
    card.v->Likes = 3.5f;
    ASSERT_TRUE(feed.game.Press("LButton"));
    EXPECT_TRUE(card.v->IsFollowed);
    EXPECT_FLOAT_EQ(card.v->Likes, 4.5f);
    EXPECT_EQ(burst->timesPlayed(), 1);
    // Index 0 of heart and c is the look of a set heart, index 1 that of an unset one.
    EXPECT_EQ(card.Heart->sprite, card.heart[0]);
    EXPECT_EQ(card.Heart->color, card.c[0]);
    ASSERT_TRUE(feed.game.Press("LButton"));
    EXPECT_FALSE(card.v->IsFollowed);
    EXPECT_FLOAT_EQ(card.v->Likes, 3.5f);
    EXPECT_EQ(burst->timesPlayed(), 1) << "unsetting plays no effect";
    EXPECT_EQ(card.Heart->sprite, card.heart[1]);
    EXPECT_EQ(card.Heart->color, card.c[1]);
}

TEST(CardControls, CreditsOpenTheClipsSourceAndTheNameOpensTheProfilePanel) {
    FeedGame feed(1);
    VideoObject& card = feed.CardAt(0);
    // With an empty link the comparison below would say nothing about the clip's source, so the
    // test stops here without one.
    ASSERT_FALSE(card.link.empty());
    ASSERT_TRUE(feed.game.Press("Credits"));
    ASSERT_EQ(feed.game.browser().opened.size(), 1u);
    EXPECT_EQ(feed.game.browser().opened[0], card.link);
    // The share button is not in the scene yet: its control does what it can and nothing breaks.
    EXPECT_TRUE(feed.game.Press("SButton"));
    EXPECT_TRUE(feed.game.Press("CButton"));
    EXPECT_EQ(card.iComment->state(), "clickComment");
    EXPECT_EQ(card.iShare->state(), "clickShare");
    // The name opens the profile panel, which the profile is not built for yet: the feed hides.
    EXPECT_TRUE(feed.game.Press("Username"));
    EXPECT_FALSE(feed.game.scene().Find("VideoCanvas")->GetComponent<PanelLayer>()->shown);
}

TEST(CardControls, TheCommentButtonOpensThePanelOnThisCardsComments) {
    FeedGame feed(1);
    VideoObject& card = feed.CardAt(0);
    card.v->Comments = 12;
    auto& rows = *card.gameObject().GetComponent<VideoComments>();
    rows._timer = -1;  // this card's first batch: over ten comments bring 5 to 21 rows
    feed.game.Step(1);
    ASSERT_FALSE(rows.comments.empty());
    // Hidden by hand first, so that the rows can be active at the end only if the button has shown
    // them again.
    for (GameObject* row : rows.comments)
        row->SetActive(false);
    ASSERT_TRUE(feed.game.Press("CButton"));
    auto& panel = *feed.game.scene().FindComponent<CommentsHandler>();
    EXPECT_EQ(panel.vid, &card.gameObject());
    EXPECT_TRUE(panel.gameObject().GetComponent<Popup>()->IsOpen());
    EXPECT_EQ(feed.game.TextOf("CommentsTitle"), "12 comments");
    for (GameObject* row : rows.comments)
        EXPECT_TRUE(row->activeSelf()) << "the card's rows are shown";
}

TEST(CardControls, TheBoosterCountsEveryTapOnTheClip) {
    FeedGame feed(1);
    eCPM& booster = *feed.game.scene().Find("eCPM")->GetComponent<eCPM>();
    ASSERT_TRUE(feed.game.Press("Clip"));
    ASSERT_TRUE(feed.game.Press("Clip"));
    EXPECT_EQ(booster.Clicks(), 2);
    EXPECT_FLOAT_EQ(feed.state().videos[0].Views, 2);
}

TEST(FloatingText, TellsTheGainPerTapAndGoesAway) {
    FeedGame feed(1);
    feed.state().clickPower = 12;
    ASSERT_TRUE(feed.game.Press("Clip"));
    // FloatingText::Start fills in the text, so a frame has to run before it can be read.
    feed.game.Step(1);
    const auto& texts = feed.game.scene().FindAll("FloatingText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetComponent<Text>()->text, "+12 views");
    EXPECT_EQ(texts[0]->parent(), feed.game.scene().Find("FloatingTexts"));
    feed.game.Step(70);
    EXPECT_TRUE(feed.game.scene().FindAll("FloatingText").empty());
}

TEST(FloatingText, SpeaksThePlayersLanguage) {
    FeedGame feed(1);
    // Language 1 picks the second entry of each text list, Polish. It is set before the tap
    // because Start reads it once and the text keeps what it was given.
    feed.game.engine().prefs.SetInt("language", 1);
    feed.state().clickPower = 12;
    ASSERT_TRUE(feed.game.Press("Clip"));
    feed.game.Step(1);
    const auto& texts = feed.game.scene().FindAll("FloatingText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetComponent<Text>()->text, "+12 wyświetleń");
    EXPECT_EQ(feed.game.TextOf("FloatingTextFace"), "+12 wyświetleń") << "and its shadow";
}

TEST(FloatingText, ABurstOfTapsFansOutUnderTheBarsAndThePopups) {
    FeedGame feed(1);
    const Vec2 screen{1080, 1920};
    std::vector<Vec2> starts;
    for (int tap = 0; tap < 5; ++tap) {
        ASSERT_TRUE(feed.game.Press("Clip"));
        const auto& texts = feed.game.scene().FindAll("FloatingText");
        // Taken before the frames run, so this is the place where the newest text starts, not one
        // it may have moved to.
        starts.push_back(PlacementOf(*texts.back(), screen).rect.Centre());
        feed.game.Step(6);  // ten taps a second
    }
    // Compares each pair once: five starts make ten pairs, and each pair has to lie more than 50
    // units apart, not only taps that follow each other.
    for (size_t a = 0; a < starts.size(); ++a)
        for (size_t b = a + 1; b < starts.size(); ++b)
            EXPECT_GT(std::hypot(starts[a].x - starts[b].x, starts[a].y - starts[b].y), 50)
                << "texts " << a << " and " << b << " start on one spot";
    ASSERT_TRUE(feed.game.Press("SettingsButton"));
    feed.game.Step(1);
    std::vector<std::string> order;
    // The visit goes in drawing order, so what comes first lies beneath what comes later: a
    // floating text must open the list and the popup must end it.
    VisitInDrawOrder(feed.game.scene(), screen, [&](GameObject& o, const Placement&) {
        if (o.name() == "FloatingText" || o.name() == "TopBar" || o.name() == "SettingsPopup")
            order.push_back(o.name());
    });
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "FloatingText");
    EXPECT_EQ(order.back(), "SettingsPopup");
}

// ---- the counts on the card ------------------------------------------------------------

TEST(CardTexts, ShowTheCountsTheNameAndTheDescription) {
    FeedGame feed(1);
    SaveScript& s = feed.state();
    s.PlayerName = "ola";
    VideoObject& card = feed.CardAt(0);
    card.v->Likes = 12345;
    card.v->Views = 2.5f;
    feed.game.Step(1);
    EXPECT_EQ(card.Likes->text, WordNotation(12345, false));
    EXPECT_EQ(card.Views->text, WordNotation(2.5f, false));
    EXPECT_EQ(card.Username->text, "@ola");
    EXPECT_EQ(card.Description->text, "video 0");
    s.PlayerName = "";
    card.v->Likes = 0;
    feed.game.Step(1);
    EXPECT_EQ(card.Username->text, "@you") << "the placeholder, not a bare @";
    EXPECT_EQ(card.Likes->text, "0");
}

// A description is the player's own text: whatever the field takes is kept exactly, shown as
// typed (never as markup), and comes back from the save file.
TEST(Description, AnyTypedTextIsStoredShownAndSaved) {
    // Each text strains something different: letters of several bytes, right-to-left scripts,
    // markup with backslashes and format signs, and long runs without a space where a line could
    // break.
    const std::string texts[] = {
        "Zażółć gęślą jaźń 🎬🔥",
        "שלום עולם – مرحبا بالعالم",
        "<b>not bold</b> <color=red>plain</color> \\n %s %n {}",
        std::string(80, 'w'),
        "🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉",
    };
    GameHarness game;
    game.Step(1);
    auto* field = game.scene().Find("DescriptionInput")->GetComponent<InputField>();
    for (const std::string& text : texts) {
        field->SetTextAsTyped(text);
        ASSERT_EQ(field->text, text) << "the field takes it whole";
        game.state().CreateVideo(0, 0, 0, 0, 0, field->text, 0);
    }
    game.Step(1);
    for (VideoObject* card : game.scene().FindComponents<VideoObject>()) {
        ASSERT_NE(card->v, nullptr);
        card->SetNearView(true);  // as the feed does when the card comes near the view
        EXPECT_FALSE(card->Description->richText);
        std::string shown = card->Description->text;
        // Wrapping may put a line break in place of a space, so spaces are dropped from both sides
        // as well: "ab cd" and its wrapped form both become "abcd". Longer UTF-8 letters stay
        // whole, as none of their bytes equals a space or a line break.
        std::erase(shown, '\n');
        std::string stored(*card->v->Description);
        std::erase(stored, ' ');
        std::erase(shown, ' ');
        EXPECT_EQ(shown, stored) << "shown as stored, only wrapped";
    }
    game.state().Save();
    game.Restart();
    game.Step(1);
    ASSERT_EQ(game.state().videos.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(game.state().videos[i].Description, texts[i]);
}

// ---- an unbound card, the layout -------------------------------------------------------

TEST(UnboundCard, ShowsNothingAndIgnoresEveryTap) {
    FeedGame feed(1);
    VideoObject& card = feed.CardAt(0);
    card.VideoNum = 5;  // no record there, as with a store that counts more than it holds
    card.LoadVideo();
    ASSERT_EQ(card.v, nullptr);
    // Emptied so that a later write to the text shows up: an unbound card must leave it blank even
    // after two seconds of frames.
    card.Likes->text.clear();
    card.Click();
    card.ClickParticles();
    card.ClickFollow();
    card.ClickComments();
    card.ClickShare();
    card.ClickUsername();
    card.ClickCredits();
    card.IncreaseVideo(1000);
    card.ClickPerSecOffline();
    feed.game.Step(120);
    EXPECT_EQ(card.Likes->text, "");
    EXPECT_TRUE(feed.game.browser().opened.empty());
    EXPECT_TRUE(feed.game.scene().FindAll("FloatingText").empty());
    // The view counts are copied from the record itself, so the comparison pins the remaining
    // fields, such as the description and the unset heart.
    EXPECT_EQ(feed.state().videos[0], Video(0, 0, 0, 0, feed.state().videos[0].Views, "video 0",
                                            false, feed.state().videos[0].ViewsUnWithdrawed));
    EXPECT_EQ(feed.state().followers, 0);
}

TEST(UnboundCard, ACardOfATypeTheCatalogueLacksKeepsItsDefaults) {
    // The feed starts empty so that the record made next is the one CardAt(0) shows. That card is
    // still bound to its record; only its player has no address, and a tap counts as usual.
    FeedGame feed(0);
    feed.state().CreateVideo(999, 0, 0, 0, 0, "from a newer build", 0);
    VideoObject& card = feed.CardAt(0);
    ASSERT_NE(card.v, nullptr);
    EXPECT_TRUE(card.videoPlayer->url.empty());
    card.Click();
    EXPECT_EQ(card.v->Views, 1);
}

struct ScreenCase {
    int width, height;
    float likesX, viewsX, nameX, descriptionX, creditsX;
};

class CardLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CardLayout, PullsTheColumnsInOnScreensMoreThanTwiceAsHighAsWide) {
    const ScreenCase& c = GetParam();
    FeedGame feed(1, c.width, c.height);
    VideoObject& card = feed.CardAt(0);
    EXPECT_FLOAT_EQ(card.L->transform.position.x, c.likesX);
    EXPECT_FLOAT_EQ(card.S->transform.position.x, c.likesX);
    EXPECT_FLOAT_EQ(card.C->transform.position.x, c.likesX);
    EXPECT_FLOAT_EQ(card.V->transform.position.x, c.viewsX);
    EXPECT_FLOAT_EQ(card.B->transform.position.x, c.nameX);
    EXPECT_FLOAT_EQ(card.U->transform.position.x, c.nameX);
    EXPECT_FLOAT_EQ(card.D->transform.position.x, c.descriptionX);
    EXPECT_FLOAT_EQ(card.Cr->transform.position.x, c.creditsX);
}

// 2400 / 1080 is about 2.22 and takes the narrower columns; 1920 / 1080 is about 1.78 and takes
// the wider ones. The limit is strict, so a ratio of exactly 2 stays wide.
INSTANTIATE_TEST_SUITE_P(Screens, CardLayout,
                         ::testing::Values(ScreenCase{1080, 2400, 380, 385, -320, -95, -266},
                                           ScreenCase{1080, 1920, 450, 460, -400, -167, -346.3f},
                                           // Exactly twice as high: the second column.
                                           ScreenCase{1080, 2160, 450, 460, -400, -167, -346.3f}));

// ---- the render target -----------------------------------------------------------------

TEST(RenderTarget, EveryCardHasItsOwnAndItHoldsNoPictureWhileNothingPlays) {
    FeedGame feed(3);
    const auto cards = feed.CardsByPlace();
    for (VideoObject* card : cards)
        ASSERT_NE(card->renderTarget(), nullptr) << "every card of a short feed is near the view";
    EXPECT_NE(cards[0]->renderTarget(), cards[1]->renderTarget());
    EXPECT_EQ(cards[0]->renderTarget()->width(), 720);
    EXPECT_EQ(cards[0]->renderTarget()->height(), 1080);
    // The player must draw into the same texture that the image shows; with two different ones the
    // clip would run unseen.
    EXPECT_EQ(cards[0]->rawImage->texture, cards[0]->renderTarget());
    EXPECT_EQ(cards[0]->videoPlayer->targetTexture, cards[0]->renderTarget());
    for (VideoObject* card : cards)
        EXPECT_EQ(card->renderTarget()->picture(), nullptr) << "the headless backend plays nothing";
}

}  // namespace
