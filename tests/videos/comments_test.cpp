/*
 * Checks how a video card makes batches of viewer comments and how the panel shows, scrolls and
 * rewards them, by running the game frame by frame. Tests make cards through Card, force a batch
 * by setting the card's timer below zero, then open the panel or like rows through button presses.
 * Cards keep their own row lists, but the rows share one parent in the scene, so a batch on one
 * card can change what the panel shows for another. A card that still holds rows adds no new ones,
 * so a test that needs a fresh batch empties the list first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/area.h"
#include "content/video_card.h"
#include "platform/core/input.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "state/number_notation.h"
#include "tests/support/game_harness.h"
#include "videos/comment_object.h"
#include "videos/comments_handler.h"
#include "videos/video_comments.h"
#include "videos/video_object.h"

namespace {

// The real scene with video cards made from the real card template, each bound to a video of
// its own; the comments panel is the scene's.
class Comments : public ::testing::Test {
protected:
    // A constructor can't use ASSERT, which returns from the function, so a failed load is
    // recorded with EXPECT and the fixture goes on with default-built content.
    explicit Comments(uint64_t seed = 1) : game(seed) {
        std::string error;
        auto loaded = LoadContentData(DefaultContentFolder(), error);
        EXPECT_TRUE(loaded) << error;
        if (loaded) content = std::move(*loaded);
        game.Step(1);
    }

    // A new card on a new video with this many comments.
    VideoComments& Card(float comments) {
        SaveScript& state = game.state();
        state.videos.push_back(Video(0, 0, comments, 0, 0, "a clip", false, 0));
        const AreaContext area{game.scene(), content, 0, *game.scene().Find("Canvas")};
        GameObject& card = game.scene().Instantiate(VideoCardPrefab(area), "TestCard",
                                                    game.scene().Find("Canvas"));
        // The video just pushed is the last one, so its index is the size minus one. The card is
        // bound before the step below, so that its first frame already runs on this video.
        card.GetComponent<VideoObject>()->SetPos(0, int(state.videos.size()) - 1);
        game.Step(1);  // the card's first frame draws its timer
        return *card.GetComponent<VideoComments>();
    }
    // Runs the card's batch now, as its timer running out does.
    void Batch(VideoComments& card) {
        // A timer below zero counts as run out, so the single step that follows makes the batch
        // and draws a new delay. A card already holding rows gets the new delay but no rows.
        card._timer = -1;
        game.Step(1);
    }
    // Presses the control under root that calls the operation.
    bool Press(GameObject& root, const std::string& operation) {
        Button* found = nullptr;
        // Climbs from each button through its parents, so a control counts if it is root itself or
        // lies at any depth below it. The first match wins, because later buttons skip the climb
        // once found is set.
        for (Button* button : game.scene().FindComponents<Button>())
            for (GameObject* o = &button->gameObject(); o && !found; o = o->parent())
                if (o == &root)
                    for (const auto& listener : button->listeners())
                        if (listener.operation == operation) found = button;
        // EXPECT lets the function go on, so the lines below guard against null. The result is
        // false both for a missing control and for a press that the input refuses.
        EXPECT_NE(found, nullptr) << "no " << operation << " under " << root.Path();
        if (found) game.WaitUntilPressable(found->gameObject());
        return found && game.engine().input.Press(*found);
    }
    void OpenComments(VideoComments& card) {
        Press(card.gameObject(), "VideoObject.ClickComments");
    }
    CommentObject& Row(VideoComments& card, size_t i) {
        // An index past the end makes at throw, which fails the test instead of reading outside
        // the list.
        return *card.comments.at(i)->GetComponent<CommentObject>();
    }
    void Like(CommentObject& row) { Press(row.gameObject(), "CommentObject.LikeComment"); }
    Video& RecordOf(VideoComments& card) {
        return *card.gameObject().GetComponent<VideoObject>()->v;
    }
    Popup& Panel() { return *game.scene().Find("CommentsHandler")->GetComponent<Popup>(); }
    // Removes every row of the card at once.
    void ClearRows(VideoComments& card) {
        // Row 0 is taken each time because the call removes that row from the card's list; without
        // that the loop would not end.
        while (!card.comments.empty())
            Row(card, 0).OnEndOfAnimation();
        game.Step(1);
    }

    GameHarness game;
    ContentData content;
};

// ---- batches -------------------------------------------------------------------------------

struct BatchCase {
    // A float, so that halves such as 2.5 can be tried.
    float comments;
    int fewest, most;  // rows a batch may make
};

// GoogleTest prints the parameter through this in failure messages, in place of its raw bytes.
void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.comments << " comments";
}

class BatchSize : public Comments, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchSize, StaysInItsRangeAndReachesBothEnds) {
    const BatchCase& c = GetParam();
    VideoComments& card = Card(c.comments);
    // Both start outside the range of a batch, so the first batch replaces them.
    int fewest = 1000, most = -1;
    // The widest range, 5 to 21, has 17 values. If they are equally likely, 400 draws miss one
    // given end with a chance of about 3 in 100 billion.
    for (int batch = 0; batch < 400; ++batch) {
        card.CreateComments();
        const int rows = int(card.comments.size());
        fewest = std::min(fewest, rows);
        most = std::max(most, rows);
        // Rows left over would distort the next count, so each draw starts from an empty list.
        ClearRows(card);
    }
    // Equality checks two things at once: no batch went past the end, and at least one reached it.
    EXPECT_EQ(fewest, c.fewest);
    EXPECT_EQ(most, c.most);
}

// Up to 10, the largest batch is one less than the rounded count: 3 gives 0 to 2, and 1 leaves
// only 0. Above 10 the size of the count stops mattering, so 10.5 and 5000 share one range.
INSTANTIATE_TEST_SUITE_P(
    CommentCounts, BatchSize,
    ::testing::Values(BatchCase{0, 0, 0}, BatchCase{1, 0, 0}, BatchCase{3, 0, 2},
                      // Halves round to the even neighbour: 2.5 is 2, 3.5 is 4.
                      BatchCase{2.5f, 0, 1}, BatchCase{3.5f, 0, 3},
                      // Exactly 10 still draws below the count; just over it, 5 to 21.
                      BatchCase{10, 0, 9}, BatchCase{10.5f, 5, 21}, BatchCase{5000, 5, 21}));

TEST_F(Comments, EachCardDrawsItsFirstDelayFrom30To219WholeSeconds) {
    std::vector<float> delays;
    for (int i = 0; i < 300; ++i)
        delays.push_back(Card(0)._timer + 1.f / 60);  // the card has run one frame
    for (float delay : delays) {
        EXPECT_EQ(delay, std::round(delay)) << "a whole number of seconds";
        EXPECT_GE(delay, 30);
        EXPECT_LE(delay, 219);
    }
    // There are 190 possible delays and 300 draws, so hitting both ends is not certain for every
    // random sequence. Changing the fixture's seed or the number of cards can change whether 30
    // and 219 turn up.
    EXPECT_EQ(*std::min_element(delays.begin(), delays.end()), 30);
    EXPECT_EQ(*std::max_element(delays.begin(), delays.end()), 219);
}

TEST_F(Comments, ABatchComesWhenTheTimerRunsOutAndANewDelayIsDrawn) {
    VideoComments& card = Card(50);
    card._timer = 0.05f;
    // The batch is made on the frame that starts with the timer already below zero, not on the one
    // that takes it there, hence the fourth step.
    game.Step(3, 0.02f);  // 0.05 - 0.06: run out, seen on the next frame
    EXPECT_TRUE(card.comments.empty());
    game.Step(1, 0.02f);
    EXPECT_GE(card.comments.size(), 5u);
    EXPECT_GE(card._timer, 30);
    EXPECT_LE(card._timer, 219);
    // Still a whole number, so the frame that draws the delay takes no time off it.
    EXPECT_EQ(card._timer, std::round(card._timer));
}

TEST_F(Comments, ACardStillHoldingARowAddsNoneAndTriesAgainAfterANewDelay) {
    VideoComments& card = Card(50);
    Batch(card);
    const std::vector<GameObject*> rows = card.comments;
    ASSERT_FALSE(rows.empty());
    ClearRows(card);  // keep only one of them, as if the others were liked away
    Batch(card);
    // Removing index 1 until one row is left keeps row 0, whose address is compared after the next
    // batch.
    while (card.comments.size() > 1)
        Row(card, 1).OnEndOfAnimation();
    game.Step(1);
    const GameObject* left = card.comments.front();

    Batch(card);
    ASSERT_EQ(card.comments.size(), 1u);
    EXPECT_EQ(card.comments.front(), left);
    EXPECT_GE(card._timer, 30) << "a new delay is drawn all the same";
}

TEST_F(Comments, RowsPairACatalogueCommenterWithACatalogueTextAndLikesUpToTheFollowers) {
    // Set before the batch, because a row's likes are drawn when the row is made.
    game.state().followers = 40000;
    VideoComments& card = Card(50);
    Batch(card);
    ASSERT_FALSE(card.comments.empty());
    const CommentsHandler& panel = *game.scene().FindComponent<CommentsHandler>();
    for (size_t i = 0; i < card.comments.size(); ++i) {
        const CommentObject& row = Row(card, i);
        // Name and avatar must match within the same user; a name from one user with the picture
        // of another would fail.
        EXPECT_TRUE(std::any_of(panel.users.begin(), panel.users.end(), [&](const User& u) {
            return u.username == row.username && u.Avatar == row.Avatar;
        }));
        // Compares the whole set of translations, not just the text on show.
        EXPECT_TRUE(std::any_of(panel.comments.begin(), panel.comments.end(),
                                [&](const Comment& c) { return c.comment == row.comment; }));
        EXPECT_GE(row.likesUnderComment, 0);
        EXPECT_LE(row.likesUnderComment, 40000);
        // What the row shows.
        EXPECT_EQ(row.username_text->text, row.username);
        EXPECT_EQ(row.comment_text->text, row.comment[0]);
        EXPECT_EQ(row.avatar_i->sprite, row.Avatar);
        EXPECT_EQ(row.amount_of_likes->text, WordNotation(row.likesUnderComment, false));
        EXPECT_EQ(row.gameObject().parent(), game.scene().Find("commentContent"));
        EXPECT_EQ(row.gameObject().name(), "comment");
    }
}

TEST_F(Comments, ARowShowsTheTextInTheLanguageOfTheMomentItIsShown) {
    VideoComments& card = Card(50);
    Batch(card);
    const CommentObject& row = Row(card, 0);
    EXPECT_EQ(row.comment_text->text, row.comment[0]);
    // Changing the preference is not enough for rows already made; ShowComments writes their text
    // again from the new language.
    game.engine().prefs.SetInt("language", 1);
    card.ShowComments();
    EXPECT_EQ(row.comment_text->text, row.comment[1]);
    // Guards the test itself: with equal texts in both languages, the check above would prove
    // nothing.
    EXPECT_NE(row.comment[0], row.comment[1]);
}

TEST_F(Comments, OnlyOneCardsRowsAreShownAndAnOffScreenBatchReplacesThemUnderTheOpenTitle) {
    // Both counts are above 10, so each batch has at least 5 rows and the loops below have
    // something to check.
    VideoComments& opened = Card(12);
    VideoComments& other = Card(50);
    Batch(opened);
    OpenComments(opened);
    game.Step(1);
    const std::string title = game.TextOf("CommentsTitle");
    EXPECT_EQ(title, "12 comments");
    for (GameObject* row : opened.comments)
        EXPECT_TRUE(row->activeSelf());

    Batch(other);  // the other card's timer runs out while the panel is open
    for (GameObject* row : opened.comments)
        EXPECT_FALSE(row->activeSelf());
    for (GameObject* row : other.comments)
        EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(game.TextOf("CommentsTitle"), title);
    // The batch swaps the rows but not the panel's card, which is why the title keeps the count of
    // 12.
    EXPECT_EQ(game.scene().FindComponent<CommentsHandler>()->vid, &opened.gameObject());
}

// ---- the panel -----------------------------------------------------------------------------

TEST_F(Comments, TheCommentButtonOpensThePanelOnTheCardsCountAndCountdown) {
    VideoComments& card = Card(12345);
    // One frame later the timer is just under 42, and the label drops the fraction: 41.98 shows as
    // 41s.
    card._timer = 42;
    OpenComments(card);
    EXPECT_TRUE(Panel().IsOpen());
    game.Step(1);
    EXPECT_EQ(game.TextOf("CommentsTitle"), "12.3K comments");
    EXPECT_EQ(game.TextOf("CommentsTimer"), "Comments in: 41s");

    Press(*game.scene().Find("CommentsHandler"), "CommentsHandler.CloseCommentsUI");
    EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(Comments, ACardFirstNearTheViewLongAfterTheStartCatchesUpAtOnce) {
    // 60 steps of 10 seconds make 600 seconds, well past the longest delay of 219, so at least one
    // batch is due by the time the card appears.
    game.Step(60, 10.f);  // ten minutes of play before the player scrolls to an old video
    VideoComments& late = Card(50);
    EXPECT_FALSE(late.comments.empty()) << "what its timer would have given it by now";
    EXPECT_GE(late._timer, 0);
    EXPECT_LT(late._timer, 220) << "and its next batch on the timer's own schedule";
}

TEST_F(Comments, ACardNearTheViewFromTheStartWaitsForItsTimer) {
    VideoComments& early = Card(50);
    EXPECT_TRUE(early.comments.empty());
    // The shortest delay is 30, and 29 leaves room for the frames already run.
    EXPECT_GE(early._timer, 29);
}

TEST_F(Comments, TheEmptyLabelShowsOnlyWhileTheListShowsNoRow) {
    GameObject& empty = *game.scene().Find("CommentsEmpty");
    VideoComments& quiet = Card(0);
    OpenComments(quiet);
    game.Step(1);
    EXPECT_TRUE(empty.activeSelf()) << "a video with no comments";
    VideoComments& busy = Card(50);
    // The panel was opened on the quiet card, yet the label must follow the rows now in the list,
    // whichever card they belong to.
    Batch(busy);  // its rows take the list
    ASSERT_FALSE(busy.comments.empty());
    game.Step(1);
    EXPECT_FALSE(empty.activeSelf()) << "hidden behind the gaps between rows, even scrolled";
    ClearRows(busy);
    game.Step(1);
    EXPECT_TRUE(empty.activeSelf());
}

TEST_F(Comments, InPolishTheTitleAndCountdownArePolish) {
    game.engine().prefs.SetInt("language", 1);
    VideoComments& card = Card(7);
    // The half second absorbs the frames run before the check: about 100.48 still shows 100s,
    // where a timer of exactly 100 would already show 99s.
    card._timer = 100.5f;
    OpenComments(card);
    game.Step(1);
    EXPECT_EQ(game.TextOf("CommentsTitle"), "7 komentarzy");
    EXPECT_EQ(game.TextOf("CommentsTimer"), "Komentarze za: 100s");
}

TEST_F(Comments, TheCountdownRestsAtZeroAndDoesNotFollowTheCardsNewTimer) {
    VideoComments& card = Card(3);
    card._timer = 1.5f;
    OpenComments(card);
    // Two seconds against a timer of 1.5: the panel's countdown stops at zero while the card draws
    // 30 or more and loses about half a second of it.
    game.Step(120);
    EXPECT_EQ(game.TextOf("CommentsTimer"), "Comments in: 0s");
    EXPECT_GE(card._timer, 28) << "the card has drawn its next delay";
    game.Step(60);
    EXPECT_EQ(game.TextOf("CommentsTimer"), "Comments in: 0s");
}

TEST_F(Comments, AFingerDraggedUpOverTheRowsScrollsTheListAndTheNextOpeningStartsAtTheTop) {
    VideoComments& card = Card(50);
    // A batch has 5 to 21 rows, so it is drawn again until there are at least 12 to scroll.
    // Clearing comes first, since a card with rows would add none and the loop would never end.
    do {
        ClearRows(card);
        Batch(card);
    } while (card.comments.size() < 12);
    OpenComments(card);
    game.Step(30);
    GameObject& list = *game.scene().Find("commentContent");
    Input& input = game.engine().input;
    const Vec2 row =
        input.WorldToScreen({0, PlacementOf(*card.comments[2], {1080, 1920}).rect.Centre().y});
    input.PointerDown(row);
    // Ten moves of 40 add up to the 400 that the list must have travelled, with a frame after each
    // so the drag is seen in stages.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove({row.x, row.y + 40.f * i});
        game.Step(1);
    }
    input.PointerUp({row.x, row.y + 400});
    EXPECT_EQ(list.transform.position.y, 400);
    EXPECT_TRUE(Panel().IsOpen()) << "a drag is no tap";
    // The outline heart shows that the row under the finger was not liked when the drag ended on
    // it.
    EXPECT_EQ(Row(card, 2).hearth_i->sprite, "icon:heart-o");

    Press(*game.scene().Find("CommentsHandler"), "CommentsHandler.CloseCommentsUI");
    game.Step(30);
    OpenComments(card);
    EXPECT_EQ(list.transform.position.y, 0);
}

// ---- liking a row --------------------------------------------------------------------------

TEST_F(Comments, ALikeAddsOneLikeOnceAndEveryTapCreditsTwentyTapsAtTheECPM) {
    VideoComments& card = Card(50);
    Batch(card);
    OpenComments(card);
    game.state().clickPower = 3;
    game.state().eCPM = 0.7f;
    CommentObject& row = Row(card, 0);
    const float likes = row.likesUnderComment;

    Like(row);
    EXPECT_EQ(row.likesUnderComment, likes + 1);
    EXPECT_EQ(row.amount_of_likes->text, WordNotation(likes + 1, false));
    // One tap is worth 3 * 20 * 0.7 = 42.
    EXPECT_FLOAT_EQ(RecordOf(card).ViewsUnWithdrawed, 3 * 20 * 0.7f);
    EXPECT_EQ(row.hearth_i->sprite, "icon:heart");
    EXPECT_EQ(row.hearth_i->color, row.c);
    EXPECT_EQ(row.amount_of_likes->color, row.c);

    // Two frames stay inside the 0.2 seconds a liked row waits before shrinking, so it can still
    // be tapped.
    game.Step(2);
    Like(row);
    Like(row);
    EXPECT_EQ(row.likesUnderComment, likes + 1) << "the like is the player's one like";
    // The leading 3 is the number of taps: 3 * 42 = 126. Repeat taps still pay, though the like
    // itself counts once.
    EXPECT_FLOAT_EQ(RecordOf(card).ViewsUnWithdrawed, 3 * 3 * 20 * 0.7f);
}

TEST_F(Comments, TheRewardGoesToTheFirstCardsVideo) {
    VideoComments& first = Card(0);
    VideoComments& second = Card(50);
    Batch(second);
    OpenComments(second);
    Like(Row(second, 0));
    // The starting click power of 1 and eCPM of 0.5 make a tap worth 1 * 20 * 0.5 = 10. It lands
    // on the first card's video although the row belongs to the second; with a single card, as in
    // the test above, the two can't be told apart.
    EXPECT_FLOAT_EQ(RecordOf(first).ViewsUnWithdrawed, 1 * 20 * 0.5f);
    EXPECT_EQ(RecordOf(second).ViewsUnWithdrawed, 0);
}

TEST_F(Comments, ALikePlaysAHeartBurstWhereTheFingerWas) {
    VideoComments& card = Card(50);
    Batch(card);
    OpenComments(card);
    Like(Row(card, 0));
    GameObject& holder = *game.scene().Find("Particles");
    ASSERT_EQ(holder.children().size(), 1u);
    GameObject& effect = *holder.children().front();
    EXPECT_TRUE(effect.GetComponent<ParticleSystem>()->IsPlaying());
    // The burst is placed in world units, so the last touch is converted from screen units before
    // comparing.
    const Vec3 at = game.engine().input.ScreenToWorld(game.engine().input.lastTouch());
    EXPECT_EQ(effect.transform.position, (Vec3{at.x, at.y, 0}));
    game.Step(120);
    EXPECT_TRUE(holder.children().empty()) << "the burst goes once it has faded";
}

class Shrinking : public Comments, public ::testing::WithParamInterface<float> {};

TEST_P(Shrinking, ALikedRowWaitsAMomentThenGoesOnItsTwelfthFrameOfShrinking) {
    const float dt = GetParam();
    VideoComments& card = Card(50);
    Batch(card);
    OpenComments(card);
    CommentObject& row = Row(card, 0);
    // The row is destroyed during the test, so its life is followed by id. The plain pointer below
    // is only compared, never followed, and the scale reference is last read while the row still
    // exists.
    const uint64_t id = row.gameObject().id();
    const GameObject* object = &row.gameObject();
    const Vec3& scale = row.gameObject().transform.scale;
    Like(row);
    int waited = 0;
    // The scale leaves 1 on the first frame of shrinking. The limit of 100 frames keeps the test
    // from hanging if that never happens.
    while (scale.x == 1 && waited < 100) {
        game.Step(1, dt);
        ++waited;
    }
    // The first frame of shrinking has just run.
    EXPECT_GE(waited * dt, 0.2f - 1e-4f) << "the heart is seen filled first";
    EXPECT_EQ(scale.z, 0);
    // One frame has shrunk the row already, so these ten make eleven and the single step further
    // down is the twelfth.
    game.Step(10, dt);
    ASSERT_NE(game.scene().FindById(id), nullptr) << "11 frames: still shrinking";
    EXPECT_GT(scale.x, 0);
    EXPECT_EQ(scale.x, scale.y);
    game.Step(1, dt);
    EXPECT_EQ(game.scene().FindById(id), nullptr) << "gone on the 12th";
    EXPECT_EQ(std::find(card.comments.begin(), card.comments.end(), object), card.comments.end())
        << "and out of its card's list";
}

// Shrinking is counted in frames, not seconds: twelve frames last 0.1 seconds at the shortest
// duration and 1.2 seconds at the longest.
INSTANTIATE_TEST_SUITE_P(FrameDurations, Shrinking, ::testing::Values(1.f / 120, 1.f / 60, 0.1f));

TEST_F(Comments, LikingEveryRowEmptiesTheListSoTheNextTimerMakesANewBatch) {
    VideoComments& card = Card(50);
    Batch(card);
    OpenComments(card);
    // A copy, because the card's own list loses rows as they go and would shift under the loop.
    const std::vector<GameObject*> first = card.comments;
    for (size_t i = 0; i < first.size(); ++i)
        Like(*first[i]->GetComponent<CommentObject>());
    // One second covers the 0.2 second wait and the twelve frames of shrinking for the last row.
    game.Step(60);
    EXPECT_TRUE(card.comments.empty());
    Batch(card);
    EXPECT_GE(card.comments.size(), 5u);
}

TEST_F(Comments, RowsThatAreNeverLikedStayAndGoWithTheirCardWhichThePanelForgets) {
    VideoComments& card = Card(50);
    Batch(card);
    const std::vector<GameObject*> rows = card.comments;
    // Ten seconds is less than the shortest delay, so the timer drawn with the batch can't run out
    // here.
    game.Step(600);
    EXPECT_EQ(card.comments, rows);
    // Ids are saved before the card goes, since the row pointers must not be followed afterwards.
    std::vector<uint64_t> ids;
    for (GameObject* row : rows)
        ids.push_back(row->id());
    OpenComments(card);
    game.scene().Destroy(card.gameObject());
    game.Step(1);
    for (uint64_t id : ids)
        EXPECT_EQ(game.scene().FindById(id), nullptr);
    CommentsHandler& panel = *game.scene().FindComponent<CommentsHandler>();
    EXPECT_EQ(panel.vid, nullptr);
    // Nothing is checked after this call; it passes by returning with vid null.
    panel.UpdateComments(3);  // as a later opening would: no card to take a countdown from
}

TEST_F(Comments, NothingIsKeptAcrossARestart) {
    VideoComments& card = Card(50);
    Batch(card);
    game.Step(1);
    game.Restart();
    // Rows carry the name comment, so finding none shows that the batch did not come back with the
    // game.
    game.Step(2);
    EXPECT_TRUE(game.scene().FindAll("comment").empty());
}

}  // namespace
