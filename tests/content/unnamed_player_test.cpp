// A player who has not named the channel yet sees a placeholder in their language on every
// card and on the profile, never a bare "@".
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace {

// The language index and the two texts expected for it. The handle carries its "@" here, so a test
// compares it whole.
struct Placeholder {
    int language;
    const char* handle;
    const char* name;
};

class UnnamedPlayer : public ::testing::TestWithParam<Placeholder> {
protected:
    UnnamedPlayer() {
        // The restart comes before CreateVideo, so the video is made in a game that already runs
        // in the tested language.
        game.RestartInLanguage(GetParam().language);
        game.state().CreateVideo(0, 0, 0, 0, 0, "first", 0);
        game.Step(1);
    }
    // Takes the first card found without a null check. That is unambiguous here because the
    // constructor creates exactly one video.
    VideoObject& Card() { return *game.scene().FindComponent<VideoObject>(); }
    GameHarness game;
};

TEST_P(UnnamedPlayer, TheCardShowsThePlaceholderUntilThePlayerHasAName) {
    ASSERT_EQ(game.state().PlayerName, "");
    ASSERT_NE(Card().Username, nullptr);
    EXPECT_EQ(Card().Username->text, GetParam().handle);
    // The name goes straight into the state and nothing tells the card, so the card has to pick it
    // up in the next frame. It adds the "@" itself: "Ann" becomes "@Ann".
    game.state().PlayerName = "Ann";
    game.Step(1);
    EXPECT_EQ(Card().Username->text, "@Ann");
}

TEST_P(UnnamedPlayer, TheProfileShowsThePlaceholders) {
    ASSERT_TRUE(game.Press("ProfileButton"));
    game.Step(2);
    EXPECT_EQ(game.TextOf("ProfileName"), GetParam().name);
    EXPECT_EQ(game.TextOf("ProfileHandle"), GetParam().handle);
}

INSTANTIATE_TEST_SUITE_P(Languages, UnnamedPlayer,
                         ::testing::Values(Placeholder{0, "@you", "Add your name"},
                                           Placeholder{1, "@ty", "Dodaj swoją nazwę"}),
                         [](const auto& info) {
                             // A third language would also be called "Polish" here, and GoogleTest
                             // refuses duplicate names within a suite.
                             return info.param.language ? "Polish" : "English";
                         });

}  // namespace
