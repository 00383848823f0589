// The leaderboard gets the rounded follower count after a successful sign-in and whenever the
// player opens it, never at 10 followers or fewer; the answers are logged.
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "platform/log.h"
#include "services/play_games_controller.h"
#include "tests/support/game_harness.h"

namespace {

std::vector<int64_t> Posted(GameHarness& game) {
    std::vector<int64_t> scores;
    for (const auto& posted : game.engine().gameServices.scores()) {
        EXPECT_EQ(posted.leaderboard, "CgkI8zumblyEAIQAQw");
        scores.push_back(posted.score);
    }
    return scores;
}

int Count(GameHarness& game, const std::string& line) {
    int n = 0;
    for (const auto& entry : game.engine().log.Entries())
        n += entry.text == line;
    return n;
}

// The game is started again with this follower count stored, as a player who has them would.
void StartWithFollowers(GameHarness& game, float followers) {
    game.Step(1);
    game.state().followers = followers;
    game.state().Save();
    game.Restart();
}

struct ScoreCase {
    float followers;
    std::vector<int64_t> posted;  // at sign-in; the same again when the leaderboard opens
};

class LeaderboardScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(LeaderboardScore, SignInAndOpeningTheBoardPostTheRoundedFollowers) {
    GameHarness game;
    StartWithFollowers(game, GetParam().followers);
    game.Step(2);  // the sign-in, then its answer
    EXPECT_TRUE(game.engine().gameServices.signedIn());
    EXPECT_EQ(Posted(game), GetParam().posted);

    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(1);
    std::vector<int64_t> twice = GetParam().posted;
    twice.insert(twice.end(), GetParam().posted.begin(), GetParam().posted.end());
    EXPECT_EQ(Posted(game), twice);
    // The screen opens whatever the count.
    EXPECT_TRUE(game.scene().Find("LeaderboardOverlay")->activeSelf());
    EXPECT_EQ(Count(game, "rekord dodatny"), static_cast<int>(twice.size()));
    EXPECT_EQ(Count(game, "rekord nie dodany"), 0);
}

INSTANTIATE_TEST_SUITE_P(Followers, LeaderboardScore,
                         ::testing::Values(ScoreCase{10, {}}, ScoreCase{0, {}},
                                           ScoreCase{10.5f, {10}}, ScoreCase{11, {11}},
                                           ScoreCase{12.5f, {12}}, ScoreCase{13.5f, {14}},
                                           ScoreCase{12.4f, {12}}, ScoreCase{12.6f, {13}},
                                           ScoreCase{1e30f, {INT64_MAX}}));

TEST(PlayGamesController, AFailedSignInPostsNothingAndTheBoardRefusesTheScores) {
    GameHarness game;
    StartWithFollowers(game, 50);
    game.engine().gameServices.signInSucceeds = false;
    game.Step(2);
    EXPECT_FALSE(game.engine().gameServices.signedIn());
    EXPECT_TRUE(Posted(game).empty());
    EXPECT_EQ(Count(game, "rekord nie dodany"), 0);  // nothing was even reported

    // Opened while not signed in, the board still gets the request, and refuses it.
    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(1);
    EXPECT_TRUE(Posted(game).empty());
    EXPECT_EQ(Count(game, "rekord nie dodany"), 1);
}

TEST(PlayGamesController, ARefusedReportIsLoggedAndTheNextOneGoesThrough) {
    GameHarness game;
    StartWithFollowers(game, 20);
    game.engine().gameServices.reportsSucceed = false;
    game.Step(2);
    EXPECT_EQ(Count(game, "rekord nie dodany"), 1);
    game.engine().gameServices.reportsSucceed = true;
    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(1);
    EXPECT_EQ(Count(game, "rekord dodatny"), 1);
    EXPECT_EQ(Posted(game), std::vector<int64_t>{20});
}

TEST(PlayGamesController, PostedScoresStayInTheDataFolderAndTheBoardListsThemBestFirst) {
    GameHarness game;
    StartWithFollowers(game, 30);
    game.Step(2);
    game.state().followers = 90;
    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(1);
    game.Restart();
    EXPECT_EQ(Posted(game), (std::vector<int64_t>{30, 90}));
    game.Step(2);  // signs in again and posts the stored 30 once more
    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(1);
    std::vector<std::string> rows;
    for (const auto& child : game.scene().Find("LeaderboardOverlayPanel")->children())
        if (child->name() == "LeaderboardRow") rows.push_back(child->GetComponent<Text>()->text);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_TRUE(rows[0].starts_with("1.   90 followers")) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("2.   30 followers")) << rows[1];
    EXPECT_EQ(rows[4], "");

    ASSERT_TRUE(game.Press("LeaderboardClose"));
    EXPECT_FALSE(game.scene().Find("LeaderboardOverlay")->activeSelf());
}

// A file that is not a leaderboard, or holds a score of the wrong type or an absurd date, is
// put aside whole (or read within bounds), never overwritten or a crash.
TEST(PlayGamesController, ABrokenLeaderboardFileIsPutAsideNotOverwritten) {
    for (const std::string broken : {R"({"scores": 7)", R"({"scores": [{"score": "many"}]})",
                                     R"({"scores": [{"score": 5, "leaderboard": [1]}]})"}) {
        GameHarness game;
        StartWithFollowers(game, 30);
        const std::string path = Files::Join(game.engine().files.DataFolder(), "leaderboard.json");
        ASSERT_TRUE(game.engine().files.Replace(path, broken));
        game.Restart();
        game.Step(2);
        EXPECT_EQ(Posted(game), std::vector<int64_t>{30}) << broken;
        const auto aside = Files::Read(path + ".broken-1");
        ASSERT_TRUE(aside) << broken;
        EXPECT_EQ(std::string(aside->begin(), aside->end()), broken);
    }
}

TEST(PlayGamesController, AScoreFromTheFarFutureIsReadWithinTheClocksRange) {
    GameHarness game;
    StartWithFollowers(game, 30);
    const std::string path = Files::Join(game.engine().files.DataFolder(), "leaderboard.json");
    ASSERT_TRUE(game.engine().files.Replace(
        path, std::string_view(R"({"scores": [{"leaderboard": "CgkI8zumblyEAIQAQw",
            "score": 77, "at": 9223372036854775807, "utcOffset": -9223372036854775807}]})")));
    game.Restart();
    game.Step(2);
    EXPECT_EQ(Posted(game), (std::vector<int64_t>{77, 30}));
    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(1);
    EXPECT_TRUE(game.TextOf("LeaderboardRow").starts_with("1.   77 followers   2242-"))
        << game.TextOf("LeaderboardRow");
}

}  // namespace
