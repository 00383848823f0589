/*
 * Plays a scripted session through ScriptRunner on the real game, then compares the game state,
 * the feed and the prefs with the expected outcome. The runner is given a callback that steps the
 * harness one frame of length dt, and a non-zero result from RunFile fails the test with the text
 * collected in err.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "tests/videos/feed_fixture.h"

namespace {

// Plays tests/scenarios/publish_and_play.txt on the real game and checks what its comment
// promises.
TEST(Scenario, PublishAndPlay) {
    GameHarness game;
    std::ostringstream out, err;
    ScriptRunner runner(
        game.engine(), [&](float dt) { game.Step(1, dt); }, out);
    const std::string script =
        std::string(ZUMBLY_CONTENT_DIR) + "/../tests/scenarios/publish_and_play.txt";
    ASSERT_EQ(runner.RunFile(script, err), 0) << err.str();

    SaveScript& s = game.state();
    // ASSERT, because the checks below index videos[0] and videos[1].
    ASSERT_EQ(s.videos.size(), 2u);
    EXPECT_EQ(s.money, 0) << "free, then $300";
    EXPECT_EQ(s.videos[0].Type, 1);
    EXPECT_EQ(s.videos[0].Description, "Fractal dreams, zażółć gęślą jaźń 🎬");
    EXPECT_EQ(s.videos[1].Type, 0);
    EXPECT_EQ(s.videos[1].Description, "שלום עולם – my first test pattern");
    EXPECT_EQ(s.videos[1].Views, 10);
    EXPECT_EQ(s.videos[1].Likes, 2) << "ten taps and the heart";
    EXPECT_TRUE(s.videos[1].IsFollowed);
    EXPECT_EQ(s.videos[0].Views, 1) << "one tap while it was in view";
    VideoSwipe& feed = *game.scene().Find("VideoSwipe")->GetComponent<VideoSwipe>();
    EXPECT_EQ(feed.CurrentVideo(), 1) << "moved on and came back";
    EXPECT_EQ(feed.gameObject().transform.position.y, 0);
    EXPECT_EQ(game.engine().prefs.GetInt("videos", 0), 2);
}

}  // namespace
