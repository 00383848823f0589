/*
 * Checks the game state through a booted game: a test sets fields of SaveScript or calls its
 * methods, then reads back fields, on-screen texts, the progress bar's scale and stored
 * preferences. Stepping frames is what turns changed fields into a level-up, a text or a bar
 * movement, while the video methods are checked straight after the call. Each test builds its own
 * GameHarness. The last test counts heap allocations over settled frames.
 */
#include "state/save_script.h"

#include <gtest/gtest.h>

#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace {

TEST(StatusLine, AFreshGameShowsTheGiftAndTheStartingFigures) {
    GameHarness game;
    game.Step(1);
    EXPECT_EQ(game.TextOf("MoneyText"), "$25.0");
    EXPECT_EQ(game.TextOf("LevelText"), "1");
    EXPECT_EQ(game.TextOf("CPMText"), "$0.5");
    EXPECT_EQ(game.TextOf("ClickPowerText"), "1");
    EXPECT_EQ(game.TextOf("SecPowerText"), "0");
    EXPECT_EQ(game.TextOf("LevelUpFollowersText"), "10");
}

TEST(StatusLine, FollowsTheFieldsInTheSameFrame) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.money = 1234567;
    s.clickPower = 25;
    s.clickPowerPerSec = 12500;
    s.eCPM = 0.7f;
    game.Step(1);
    // Large figures are scaled and shown with one decimal: 1234567 gives 1.2M and 12500 gives
    // 12.5K, while 25 stays as it is.
    EXPECT_EQ(game.TextOf("MoneyText"), "$1.2M");
    EXPECT_EQ(game.TextOf("ClickPowerText"), "25");
    EXPECT_EQ(game.TextOf("SecPowerText"), "12.5K");
    EXPECT_EQ(game.TextOf("CPMText"), "$0.7");
}

struct LevelCase {
    float followersToLevelUp;
    float currentFollows;
    int levelAfter;
    float thresholdAfter;
    float currentAfter;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of LevelCase.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.currentFollows << " of " << c.followersToLevelUp;
}

class LevelUp : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelUp, AtTheThresholdTheLevelRisesOnceAndTheSurplusIsDropped) {
    const LevelCase& c = GetParam();
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.followersToLevelUp = c.followersToLevelUp;
    s.currentFollows = c.currentFollows;
    // One frame must do the whole change: at 10 of 10 the level goes from 1 to 2, the threshold
    // doubles to 20 and the progress returns to 0.
    game.Step(1);
    EXPECT_EQ(s.level, c.levelAfter);
    EXPECT_EQ(s.followersToLevelUp, c.thresholdAfter);
    EXPECT_EQ(s.currentFollows, c.currentAfter);
}

// The prefix names this suite Thresholds/LevelUp, so the plain LevelUp tests below form a separate
// suite without the fixture.
INSTANTIATE_TEST_SUITE_P(Thresholds, LevelUp,
                         ::testing::Values(LevelCase{10, 9.99f, 1, 10, 9.99f},
                                           LevelCase{10, 10, 2, 20, 0},
                                           // 12 of 10 raises it once, and 2 are not kept.
                                           LevelCase{10, 12, 2, 20, 0},
                                           // Far past the threshold is still one level a frame.
                                           LevelCase{10, 100, 2, 20, 0},
                                           LevelCase{40, 40, 2, 80, 0}));

TEST(LevelUp, GrowsTheCapsAndPlaysTheLevelEffects) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.currentFollows = 10;
    // The second frame shows that the effects are not restarted: the progress is then 0 of 20, and
    // timesPlayed must still be 1.
    game.Step(2);
    EXPECT_EQ(s.likeMax, 12.5f);
    EXPECT_EQ(s.commentsMax, 62.5f);
    EXPECT_EQ(s.sharesMax, 250.f);
    EXPECT_EQ(s.followersMax, 375.f);
    EXPECT_EQ(game.TextOf("LevelUpFollowersText"), "20");
    EXPECT_EQ(game.TextOf("LevelText"), "2");
    const auto& effects = game.scene().FindAll("ParticleSystemLevel");
    // Guards the loop below, which would pass on an empty list without checking anything.
    ASSERT_GE(effects.size(), 2u);
    for (GameObject* effect : effects)
        EXPECT_EQ(effect->GetComponent<ParticleSystem>()->timesPlayed(), 1);
}

TEST(LevelUp, TheStatusLineShowsTheNewLevelInTheFrameOfTheLevelUp) {
    GameHarness game;
    game.Step(1);
    game.state().currentFollows = 10;
    game.Step(1);
    EXPECT_EQ(game.state().level, 2);
    EXPECT_EQ(game.TextOf("LevelText"), "2");
}

TEST(LevelUp, AFollowerDealDoesNotCountTowardTheLevel) {
    GameHarness game;
    game.Step(1);
    // Progress toward the level is kept in currentFollows, apart from followers, so 500 more here
    // must not reach the threshold of 10.
    game.state().followers += 500;  // what a follower deal does
    game.Step(1);
    EXPECT_EQ(game.state().level, 1);
}

TEST(LevelUp, LevelStatusAndIncreaseExp) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.currentFollows = 3;
    // Called directly, LevelStatus raises the level at 3 of 10, so it does not test the threshold
    // itself. It changes the threshold and the caps as the frame's level-up does.
    s.LevelStatus();
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.followersToLevelUp, 20);
    EXPECT_EQ(s.currentFollows, 3) << "a level-up without effects keeps the followers won";
    EXPECT_EQ(s.likeMax, 12.5f);
    EXPECT_EQ(s.commentsMax, 62.5f);
    EXPECT_EQ(s.sharesMax, 250.f);
    EXPECT_EQ(s.followersMax, 375.f);
    s.IncreaseExp();
    EXPECT_EQ(s.currentFollows, 4);
    game.Step(1);
    for (GameObject* effect : game.scene().FindAll("ParticleSystemLevel"))
        EXPECT_EQ(effect->GetComponent<ParticleSystem>()->timesPlayed(), 0);
}

TEST(ProgressBar, EasesATenthOfTheRemainingWayEachFrame) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    GameObject& bar = *game.scene().Find("ProgressBar");
    // Known start values make the step exact: x goes 0 + (0.5 - 0) * 0.1 = 0.05, y moves a tenth
    // of the way from 0.5 to 1 and gives 0.55, and z becomes 0 without easing.
    bar.transform.scale = {0, 0.5f, 3};
    s.currentFollows = 5;  // target 0.5
    game.Step(1);
    EXPECT_FLOAT_EQ(bar.transform.scale.x, 0.05f);
    EXPECT_FLOAT_EQ(bar.transform.scale.y, 0.55f);
    EXPECT_EQ(bar.transform.scale.z, 0);
    game.Step(1);
    EXPECT_FLOAT_EQ(bar.transform.scale.x, 0.05f + (0.5f - 0.05f) * 0.1f);
    // Each frame leaves nine tenths of the gap, so after 200 more it is far below the tolerance of
    // 1e-4.
    game.Step(200);
    EXPECT_NEAR(bar.transform.scale.x, 0.5f, 1e-4);
    EXPECT_LE(bar.transform.scale.x, 0.5f) << "the bar never passes its target";
}

TEST(ProgressBar, ShrinksBackAfterALevelUp) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    GameObject& bar = *game.scene().Find("ProgressBar");
    s.currentFollows = 9;
    game.Step(300);
    const float full = bar.transform.scale.x;
    EXPECT_NEAR(full, 0.9f, 1e-3);
    s.currentFollows = 10;
    game.Step(1);  // the level rises; the same frame's step eases toward 0
    // A tenth of the way toward 0 leaves nine tenths: about 0.9 becomes 0.81, then 0.729 on the
    // next frame.
    EXPECT_FLOAT_EQ(bar.transform.scale.x, full * 0.9f);
    game.Step(1);
    EXPECT_FLOAT_EQ(bar.transform.scale.x, full * 0.9f * 0.9f);
}

TEST(VideoList, CreatingAVideoStoresTheCountAtOnce) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.CreateVideo(3, 1, 2, 3, 4, "my first video", 5);
    ASSERT_EQ(s.videos.size(), 1u);
    // CreateVideo takes no argument for the flag before the last field; a new record gets false
    // there.
    EXPECT_EQ(s.videos[0], Video(3, 1, 2, 3, 4, "my first video", false, 5));
    EXPECT_EQ(game.engine().prefs.GetInt("videos"), 1);
    EXPECT_EQ(s.TotalVideos(), 1);
    s.clickToCreateVideo();
    EXPECT_EQ(s.videos.back(), Video(1, 0, 0, 0, 0, "description", false, 0));
    EXPECT_EQ(s.TotalVideos(), 2);
}

TEST(VideoList, TotalVideosIsTheStoredCountEvenBeforeLoading) {
    GameHarness game;
    game.engine().prefs.SetInt("videos", 4);
    // No frame has run yet, so the list is empty and the 4 can come only from the stored count.
    EXPECT_TRUE(game.state().videos.empty());
    EXPECT_EQ(game.state().TotalVideos(), 4);
}

// Binds a card to each record, as the feed does.
void AddCards(GameHarness& game) {
    SaveScript& s = game.state();
    for (size_t i = 0; i < s.videos.size(); ++i) {
        auto& card = game.scene().CreateObject("Video").AddComponent<VideoObject>();
        card.VideoNum = static_cast<int>(i);
        // The card points into the list, so the record must keep its address for as long as the
        // card uses it.
        card.v = &s.videos[i];
    }
}

TEST(VideoList, TotalsWalkTheCardsInTheScene) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    EXPECT_EQ(s.SumOfViews(), 0);
    EXPECT_EQ(s.Salary(1), "0.0");
    // Publishing gives each video its card in the feed.
    s.CreateVideo(0, 2.5f, 0, 0, 0, "a", 3000);
    s.CreateVideo(0, 4.75f, 0, 0, 0, "b", 1000);
    EXPECT_EQ(s.SumOfViews(), 4000);
    s.videos.emplace_back(0, 100.f, 0.f, 0.f, 0.f, "no card", false, 5000.f);
    EXPECT_EQ(s.SumOfViews(), 4000) << "records without cards are not counted";
    s.videos.pop_back();
    // The sum is rounded, not each video: 2 + 4 would give 6.
    EXPECT_EQ(s.CountAllVideoLikes(), 7) << "7.25 likes, rounded down";
    // 4000 / 1000 x 0.5 x 1 = 2; the factor 4 gives four times that.
    EXPECT_EQ(s.Salary(1), "2.0");
    EXPECT_EQ(s.Salary(4), "8.0");
    s.multiplier = 3;
    EXPECT_EQ(s.Salary(1), "6.0");
    s.ResetAllVideoUnwithdrawedViews();
    EXPECT_EQ(s.SumOfViews(), 0);
    EXPECT_EQ(s.videos[0].ViewsUnWithdrawed, 0);
}

TEST(VideoList, CardsKeepTheirRecordsAsTheListGrows) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.CreateVideo(0, 0, 0, 0, 0, "first", 0);
    AddCards(game);
    Video* first = game.scene().FindComponent<VideoObject>()->v;
    // Growth by a thousand records would expose a container that moves its elements: the pointer
    // taken above must still reach the first one.
    for (int i = 0; i < 1000; ++i)
        s.clickToCreateVideo();
    first->Views += 10;  // through the card
    EXPECT_EQ(s.videos[0].Views, 10);
}

}  // namespace

namespace {

TEST(FrameLoop, TheSteadyStateAllocatesNothing) {
    // Without counting, both readings would be 0 and the check would pass without proving
    // anything.
    if (!AllocationsCounted()) GTEST_SKIP() << "allocations are not counted in this build";
    GameHarness game;
    SaveScript& s = game.state();
    game.Step(1);
    for (int i = 0; i < 50; ++i)
        s.clickToCreateVideo();
    s.money = 123456;
    s.currentFollows = 4;
    game.Step(30);  // let the texts settle
    const size_t before = AllocationCount();
    game.Step(300);  // five seconds of play, without the autosave
    EXPECT_EQ(AllocationCount() - before, 0u);
}

}  // namespace
