/*
 * Drives the feed with pointer drags and checks where it comes to rest and which cards' players
 * run. Cards lie one screen apart going down, newest at place 0, and the feed moves up to bring
 * older ones into view, so at rest its y is the place times the screen height. CurrentVideo counts
 * from 1, while places and video indices count from 0. A drag moves the feed directly, its release
 * starts an eased snap, and a snap to another card then switches the players.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/video.h"
#include "tests/videos/feed_fixture.h"

namespace {

// Places run against the store's order: of three videos, index 2 is at place 0 with y = 0 and
// index 0 at place 2 with y = -3840.
TEST(Feed, MakesOneCardPerVideoNewestFirstOneScreenApart) {
    FeedGame feed(3);
    const auto cards = feed.CardsByPlace();
    ASSERT_EQ(cards.size(), 3u);
    for (size_t place = 0; place < cards.size(); ++place) {
        EXPECT_EQ(cards[place]->gameObject().transform.position.y, -1920.f * float(place));
        EXPECT_EQ(cards[place]->VideoNum, int(2 - place)) << "place 0 shows the newest";
        // Compared by address: the card points into the store's own list and holds no copy.
        EXPECT_EQ(cards[place]->v, &feed.state().videos[2 - place]);
        EXPECT_EQ(cards[place]->gameObject().name(), "VideoPrefab");
    }
}

TEST(Feed, IsBuiltFromTheStoredVideosWhenTheGameStarts) {
    FeedGame feed(4);
    feed.state().Save();
    feed.game.Restart();
    feed.game.Step(1);
    EXPECT_EQ(feed.feed().totalVideos, 4);
    EXPECT_EQ(feed.CardsByPlace().size(), 4u);
    EXPECT_EQ(*feed.CardAt(0).v->Description, "video 3");
    // After a restart the feed stands at the newest card again.
    EXPECT_EQ(feed.feed().CurrentVideo(), 1);
}

// ---- the snap decision -----------------------------------------------------------------

struct SnapCase {
    const char* name;
    int videos;
    int startAt;      // drags toward older videos first, to stand at this card
    float dragShare;  // of the screen height; > 0 the finger moves up (toward older videos)
    // Counted from 1, like CurrentVideo.
    int expectedCard;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.name;
}

class Snap : public ::testing::TestWithParam<SnapCase> {};

// The threshold is a fifth of the screen and belongs to the moving side: at height 1920, a drag of
// 384 moves on and one of 364.8 springs back. A longer drag still moves one card, and at either
// end of the feed there is nothing to move to.
TEST_P(Snap, MovesOnByOneCardOnlyPastTheThresholdAndWhereThereIsACard) {
    const SnapCase& c = GetParam();
    FeedGame feed(c.videos);
    // Half a screen is well past the threshold, so each drag moves on by one card from card 1.
    for (int i = 1; i < c.startAt; ++i)
        feed.Drag(0.5f * 1920);
    ASSERT_EQ(feed.feed().CurrentVideo(), c.startAt);
    feed.Drag(c.dragShare * 1920);
    EXPECT_EQ(feed.feed().CurrentVideo(), c.expectedCard);
    // Card 1 rests at 0, card 2 at 1920. The comparisons are exact, so a snap may leave no
    // rounding remainder that would build up over many drags.
    const float rest = 1920.f * float(c.expectedCard - 1);
    EXPECT_EQ(feed.feed().gameObject().transform.position.y, rest) << "the snap has landed";
    EXPECT_EQ(feed.feed().PanelLocation().y, rest);
}

INSTANTIATE_TEST_SUITE_P(Drags, Snap,
                         ::testing::Values(SnapCase{"NineteenPercentSpringsBack", 3, 1, 0.19f, 1},
                                           SnapCase{"TwentyPercentMovesOn", 3, 1, 0.2f, 2},
                                           SnapCase{"ThreeScreensStillOneCard", 5, 1, 3.f, 2},
                                           SnapCase{"DownFromTheSecondCard", 3, 2, -0.2f, 1},
                                           SnapCase{"DownNineteenPercentStays", 3, 2, -0.19f, 2},
                                           SnapCase{"NewestCannotGoDown", 3, 1, -0.5f, 1},
                                           SnapCase{"OldestCannotGoUp", 3, 3, 0.5f, 3},
                                           SnapCase{"OneVideoUp", 1, 1, 0.5f, 1},
                                           SnapCase{"OneVideoDown", 1, 1, -0.5f, 1},
                                           SnapCase{"NoVideos", 0, 1, 0.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Snap, FollowsTheFingerWhileItDrags) {
    FeedGame feed(3);
    Input& input = feed.game.engine().input;
    input.PointerDown({540, 900});
    input.PointerMove({600, 1200});  // sideways travel is ignored
    // Finger travel from 900 to 1200 gives y = 300. No frame runs in between, so the feed moves
    // within the pointer event itself.
    EXPECT_EQ(feed.feed().gameObject().transform.position, (Vec3{0, 300, 0}));
    input.PointerUp({600, 1200});
}

// ---- the snap move ---------------------------------------------------------------------

class SnapMove : public ::testing::TestWithParam<float> {};

TEST_P(SnapMove, LandsExactlyOnItsTargetWhateverTheFrames) {
    const float dt = GetParam();
    FeedGame feed(3);
    Input& input = feed.game.engine().input;
    input.PointerDown({540, 900});
    // 433.3 is past the threshold of 384, so the release moves on to card 2, and it is no round
    // number that would hide rounding errors.
    input.PointerMove({540, 1333.3f});
    // Sets the frame length that the move's first step, taken inside PointerUp, will use.
    feed.game.Step(1, dt);
    input.PointerUp({540, 1333.3f});
    // The move's first step ran at the drag's end.
    float last = feed.feed().gameObject().transform.position.y;
    EXPECT_GE(last, 433.3f);
    bool monotonic = true;
    // Half a second of frames plus two to spare: 3 frames at 0.3 s, and 2 at 2 s, where one frame
    // is longer than that half second.
    for (int i = 0; i < 2 + int(0.5f / dt); ++i) {
        feed.game.Step(1, dt);
        const float y = feed.feed().gameObject().transform.position.y;
        // Equal positions are allowed, as the feed stands still once it has landed; a step
        // backwards is not.
        monotonic = monotonic && y >= last;
        last = y;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(feed.feed().gameObject().transform.position, (Vec3{0, 1920, 0}));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, SnapMove, ::testing::Values(1.f / 60, 1.f / 7, 0.3f, 2.f));

TEST(SnapMove, IsEasedSlowAtBothEnds) {
    FeedGame feed(3);
    // The length of the move in seconds, so a frame of 0.05 s advances it by a tenth.
    feed.feed().easing = 0.5f;
    Input& input = feed.game.engine().input;
    input.PointerDown({540, 900});
    input.PointerMove({540, 1300});
    feed.game.Step(1, 0.05f);
    input.PointerUp({540, 1300});  // from 400 to 1920 over ten frames of 0.05 s
    std::vector<float> ys;
    for (int i = 0; i < 10; ++i) {
        // Stored before the frame runs, so ys[0] is the position right after the release and ys[9]
        // the end of the move.
        ys.push_back(feed.feed().gameObject().transform.position.y);
        feed.game.Step(1, 0.05f);
    }
    // The first step ran at the drag's end: t = 0.1, s = 0.028.
    EXPECT_NEAR(ys[0], 400 + 1520 * 0.028f, 0.5f);
    // With s = 3t² - 2t³, the step from t = 0.5 to 0.6 covers 0.148 of 1520, about 225. The step
    // from 0.1 to 0.2 covers about 116 and the last one about 43.
    EXPECT_GT(ys[5] - ys[4], ys[1] - ys[0]) << "faster in the middle";
    EXPECT_GT(ys[5] - ys[4], ys[9] - ys[8]);
}

// ---- which players run -----------------------------------------------------------------

// Places whose card plays, counted from place 0.
std::vector<int> PlayingPlaces(FeedGame& feed) {
    std::vector<int> places;
    const auto cards = feed.CardsByPlace();
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->playerOn()) places.push_back(int(i));
    return places;
}

// Place 0 has no neighbour above it, hence two players at the start; after three moves the view is
// at place 3 and 2, 3 and 4 play.
TEST(Players, OnlyTheCardInViewAndItsNeighboursPlay) {
    FeedGame feed(6);
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{0, 1}));
    feed.Drag(0.5f * 1920);
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{0, 1, 2}));
    feed.Drag(0.5f * 1920);
    feed.Drag(0.5f * 1920);
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{2, 3, 4}));
    feed.Drag(0.1f * 1920);  // springs back: the players are not touched
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{2, 3, 4}));
    for (VideoObject* card : feed.CardsByPlace())
        EXPECT_EQ(card->videoPlayer->isPlaying(), card->playerOn());
}

// The new video takes place 0 and pushes the others down by one. The feed stays at place 2, which
// now shows index 5 - 2 = 3, while places 0 and 1 play. The players follow the view again from the
// next move to another card.
TEST(Players, PublishingKeepsTheViewButSwitchesOnTheTopTwo) {
    FeedGame feed(5);
    feed.Drag(0.5f * 1920);
    feed.Drag(0.5f * 1920);  // place 2: the video at index 2
    ASSERT_EQ(feed.feed().CurrentVideo(), 3);
    feed.state().CreateVideo(0, 0, 0, 0, 0, "new", 0);
    feed.game.Step(1);
    EXPECT_EQ(feed.feed().CurrentVideo(), 3);
    EXPECT_EQ(feed.CardAt(2).VideoNum, 3) << "place 2 shows the video one newer";
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{0, 1}));
    feed.Drag(-0.5f * 1920);
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{0, 1, 2}));
}

TEST(Players, OnAScreenOfAnotherHeightOnlyTheCardInViewPlays) {
    FeedGame feed(4, 1080, 2400);
    // Scaled to this screen's height, so it is still half a screen and moves on to place 1.
    feed.Drag(0.5f * 2400);
    EXPECT_EQ(PlayingPlaces(feed), (std::vector<int>{1}));
}

// A card away from the screen costs no pixels: its target lets the picture go.
class PictureClips final : public ClipService {
public:
    class Decoder final : public ClipDecoder {
    public:
        bool PictureAt(double, Picture& out) override {
            out.width = 8;
            out.height = 8;
            out.planes.assign(8 * 8 + 2 * 4 * 4, 100);
            return true;
        }
        const std::string& error() const override { return error_; }
        std::string error_;
    };
    std::unique_ptr<ClipDecoder> Open(const std::string&, int, int) override {
        return std::make_unique<Decoder>();
    }
};

TEST(Players, ACardThatStopsPlayingLetsItsPictureGo) {
    FeedGame feed(4);
    VideoObject& card = feed.CardAt(0);
    // Made explicit so that the card surely has a target to put a picture into.
    card.SwitchPlayer(true);
    ASSERT_NE(card.renderTarget(), nullptr);
    RenderTexture& target = *card.renderTarget();
    // 96 bytes: one plane of 8 * 8 and two of 4 * 4.
    Picture picture{8, 8, std::vector<uint8_t>(8 * 8 + 2 * 4 * 4, 1)};
    // Put in by hand, because the headless backend decodes nothing and there would be no picture
    // to let go.
    target.Show(picture);
    ASSERT_NE(target.picture(), nullptr);
    feed.Drag(0.5f * 1920);
    // Two moves are needed: after the first, place 0 is still a neighbour of the card in view and
    // keeps playing.
    feed.Drag(0.5f * 1920);  // place 0 is now two screens away
    ASSERT_FALSE(card.playerOn());
    // Gives the card three seconds of frames to drop the picture; the test does not ask for it at
    // the moment the player stops.
    feed.game.Step(60 * 3);
    EXPECT_EQ(target.picture(), nullptr);
}

}  // namespace
