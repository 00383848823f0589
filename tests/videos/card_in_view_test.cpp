// Cards far from the view sleep and format nothing; whatever can be seen must still be current,
// and taps must still reach every control that shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "state/number_notation.h"
#include "tests/videos/feed_fixture.h"
#include "videos/comment_object.h"
#include "videos/video_comments.h"

namespace {

constexpr Vec2 kScreen{1080, 1920};

bool OnScreen(const GameObject& card) {
    const Rect rect = PlacementOf(card, kScreen).rect;
    const Rect screen = ScreenRect(kScreen);
    return rect.x < screen.x + screen.width && rect.x + rect.width > screen.x &&
           rect.y < screen.y + screen.height && rect.y + rect.height > screen.y;
}

// Every card with any part on screen is built and shows its record's current counts, heart and
// clip.
void ExpectShownCardsCurrent(FeedGame& feed, const std::string& when) {
    for (VideoObject* card : feed.CardsByPlace()) {
        if (!OnScreen(card->gameObject()) || !card->v) continue;
        ASSERT_TRUE(card->built()) << when;
        EXPECT_EQ(card->Heart->sprite, card->heart[card->v->IsFollowed ? 0 : 1]) << when;
        EXPECT_FALSE(card->videoPlayer->url.empty()) << when;
        EXPECT_EQ(card->videoPlayer->targetTexture, card->renderTarget()) << when;
        EXPECT_EQ(card->Likes->text, WordNotation(card->v->Likes, false)) << when;
        EXPECT_EQ(card->Views->text, WordNotation(card->v->Views, false)) << when;
        EXPECT_EQ(card->Comments->text, WordNotation(card->v->Comments, false)) << when;
        EXPECT_EQ(card->Description->text, *card->v->Description) << when;
    }
}

TEST(CardInView, AFarCardShowsItsCurrentCountsInItsFirstVisibleFrame) {
    FeedGame feed(12);
    // Records far down the feed change while their cards sleep.
    for (size_t place = 4; place < 12; ++place) {
        VideoObject& card = feed.CardAt(place);
        EXPECT_FALSE(card.nearView()) << "place " << place << " is far from the view";
        EXPECT_FALSE(card.built()) << "place " << place << " has never been near the view";
        card.v->Likes = 1000.f * float(place) + 7;
        card.v->IsFollowed = place % 2 == 0;
        card.v->Views = 250000.f * float(place);
    }
    // Down the feed one card at a time, checking every frame of every drag and snap.
    Input& input = feed.game.engine().input;
    for (int swipe = 0; swipe < 8; ++swipe) {
        const Vec2 from{540, 960};
        input.PointerDown(from);
        for (int i = 1; i <= 6; ++i) {
            input.PointerMove({from.x, from.y + 900.f * float(i) / 6});
            feed.game.Step(1);
            ExpectShownCardsCurrent(feed, "swipe " + std::to_string(swipe) + ", drag");
        }
        input.PointerUp({from.x, from.y + 900});
        for (int frame = 0; frame < 40; ++frame) {
            feed.game.Step(1);
            ExpectShownCardsCurrent(feed, "swipe " + std::to_string(swipe) + ", snap");
        }
    }
    EXPECT_EQ(feed.feed().CurrentVideo(), 9);
}

// A card's comment rows come on its own timer once it has been near the view; cards never near
// it make none, so a long feed does not pile up rows no one can read.
TEST(CardInView, OnlyCardsThatWereNearTheViewMakeCommentRows) {
    FeedGame feed(40);
    for (Video& video : feed.state().videos)
        video.Comments = 50;   // enough for a batch of 5 to 21 rows
    feed.game.Step(60 * 230);  // past every first timer: 30 to 219 seconds
    size_t rows = 0;
    for (GameObject* row : feed.game.scene().FindAll("comment")) {
        const auto* comment = row->GetComponent<CommentObject>();
        ASSERT_NE(comment, nullptr);
        GameObject* card = feed.game.scene().FindById(comment->card);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->GetComponent<VideoObject>()->built()) << "a row of a card never seen";
        ++rows;
    }
    EXPECT_GT(rows, 0u) << "the cards near the view made their batches";
    for (VideoObject* card : feed.CardsByPlace())
        EXPECT_EQ(card->gameObject().GetComponent<VideoComments>() != nullptr, card->built());
    // A far card coming near starts its own timer.
    VideoObject& far = feed.CardAt(10);
    ASSERT_FALSE(far.built());
    for (int swipe = 0; swipe < 8; ++swipe)
        feed.Drag(900);
    ASSERT_TRUE(far.built());
    auto* timer = far.gameObject().GetComponent<VideoComments>();
    ASSERT_NE(timer, nullptr);
    EXPECT_GE(timer->_timer, 28) << "a first delay of 30 to 219 seconds, drawn when it came near";
}

// A count is formatted only when it changed, yet the frame after any change shows it.
struct ChangeCase {
    const char* name;
    std::function<void(FeedGame&, VideoObject&)> change;
};

class CountChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(CountChanges, ShowInTheNextFrame) {
    FeedGame feed(3);
    feed.game.Step(2);
    VideoObject& card = feed.CardAt(0);
    const Video before = *card.v;
    GetParam().change(feed, card);
    ASSERT_NE(*card.v, before) << "the change changed nothing";
    feed.game.Step(1);
    ExpectShownCardsCurrent(feed, GetParam().name);
    EXPECT_EQ(card.Views->text, WordNotation(card.v->Views, false));
    EXPECT_EQ(card.Likes->text, WordNotation(card.v->Likes, false));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CountChanges,
    testing::Values(ChangeCase{"a tap on the clip",
                               [](FeedGame& feed, VideoObject&) {
                                   ASSERT_TRUE(feed.game.engine().input.Tap({540, 900}));
                               }},
                    ChangeCase{"the gain per second",
                               [](FeedGame& feed, VideoObject& card) {
                                   feed.state().clickPowerPerSec = 5;
                                   card.ClickPerSec();
                               }},
                    ChangeCase{"earnings while away",
                               [](FeedGame& feed, VideoObject& card) {
                                   feed.state().clickPowerPerSec = 7;
                                   card.ClickPerSecOffline();
                               }},
                    ChangeCase{"a record set from outside",
                               [](FeedGame&, VideoObject& card) { card.v->Likes = 123456; }},
                    ChangeCase{"the heart",
                               [](FeedGame&, VideoObject& card) { card.ClickFollow(); }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A tap visits only the cards near its point: every control of a card on screen is still found
// where it shows, and none of a card off screen is.
TEST(CardInView, TapsFindEveryControlOfTheCardInView) {
    FeedGame feed(30);
    feed.Drag(900);
    feed.Drag(900);
    ASSERT_EQ(feed.feed().CurrentVideo(), 3);
    Input& input = feed.game.engine().input;
    int found = 0;
    for (VideoObject* card : feed.CardsByPlace()) {
        const bool shown = OnScreen(card->gameObject());
        if (!card->built()) {
            EXPECT_FALSE(shown) << "a card on screen is always built";
            continue;
        }
        for (Button* button :
             std::vector<Button*>{card->rawImage->gameObject().GetComponent<Button>(),
                                  card->Heart->gameObject().GetComponent<Button>(),
                                  card->Username->gameObject().GetComponent<Button>()}) {
            ASSERT_NE(button, nullptr);
            const Rect rect = PlacementOf(button->gameObject(), kScreen).rect;
            const Vec2 at = input.WorldToScreen(rect.Centre());
            if (shown) {
                EXPECT_EQ(input.ControlAt(at), button) << button->gameObject().Path();
                ++found;
            } else {
                EXPECT_NE(input.ControlAt(at), button) << "off screen, yet tapped";
            }
        }
    }
    EXPECT_EQ(found, 3) << "one card fills the screen at rest";
}

}  // namespace

namespace {

// Every object under the feed's cards that shows anywhere on screen, by the placement rule.
void CollectShown(const GameObject& object, std::vector<const GameObject*>& shown) {
    if (!object.activeSelf()) return;
    const Rect clip = PlacementOf(object, kScreen).clip;
    if (clip.width > 0 && clip.height > 0) shown.push_back(&object);
    for (const auto& child : object.children())
        CollectShown(*child, shown);
}

}  // namespace

// The drawing asks the feed for the cards in view only; whatever shows must still be drawn,
// at rest and at every frame of a drag between two cards.
TEST(CardInView, TheDrawingVisitsEveryPartOfTheFeedThatShows) {
    FeedGame feed(12);
    feed.Drag(1900);  // to the second card, so cards show above and below the one in view
    Input& input = feed.game.engine().input;
    const Vec2 from{540, 960};
    input.PointerDown(from);
    for (int i = 0; i <= 8; ++i) {
        input.PointerMove({from.x, from.y + 1900.f * float(i) / 8});
        feed.game.Step(1);
        std::vector<const GameObject*> visited;
        VisitInDrawOrder(feed.game.scene(), kScreen,
                         [&](GameObject& object, const Placement&) { visited.push_back(&object); });
        std::vector<const GameObject*> shown;
        for (VideoObject* card : feed.CardsByPlace()) {
            // A card never near the view is bare: nothing of it can show.
            if (!card->built()) {
                EXPECT_FALSE(OnScreen(card->gameObject())) << "drag step " << i;
                continue;
            }
            if (card->gameObject().activeInHierarchy()) CollectShown(card->gameObject(), shown);
        }
        ASSERT_FALSE(shown.empty());
        for (const GameObject* object : shown)
            EXPECT_NE(std::find(visited.begin(), visited.end(), object), visited.end())
                << object->Path() << " shows at drag step " << i << " but was not drawn";
    }
    input.PointerUp({from.x, from.y + 1900});
}
