// Our own phone services' screens (the leaderboard, the share sheet, the rewarded video and the
// banner) speak the player's language, with the words of the content's text files.
#include <gtest/gtest.h>

#include "platform/ads.h"
#include "platform/core/ui.h"
#include "platform/local/house_ads.h"
#include "platform/prefs.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace {

// One language's expected words. The countdown is given by its beginning, because the text after
// it changes as the video runs.
struct Words {
    int language;
    const char* leaderboardTitle;
    const char* leaderboardClose;
    const char* shareClose;
    const char* adHint;
    const char* countdownStart;
    const char* banner;
};

class ServiceWords : public ::testing::TestWithParam<Words> {
protected:
    // The harness member is already built when this body runs, so each test begins in a game
    // restarted in its language.
    ServiceWords() { game.RestartInLanguage(GetParam().language); }
    GameHarness game;
};

TEST_P(ServiceWords, TheLeaderboardAndTheShareSheetSpeakThePlayersLanguage) {
    const Words& words = GetParam();
    ASSERT_TRUE(game.Press("bLeaderboard_click"));
    game.Step(2);
    EXPECT_EQ(game.TextOf("LeaderboardTitle"), words.leaderboardTitle);
    EXPECT_EQ(game.TextOf("LeaderboardCloseLabel"), words.leaderboardClose);
    ASSERT_TRUE(game.Press("LeaderboardClose"));

    // The share sheet is opened from a video's card, so a video has to be created first. The
    // picture is taken once the frame is drawn, hence the steps between the click and the check.
    game.state().clickToCreateVideo();
    game.Step(2);
    game.scene().FindComponent<VideoObject>()->ClickShare();
    game.Step(3);
    ASSERT_TRUE(game.scene().Find("ShareOverlay")->activeSelf());
    EXPECT_EQ(game.TextOf("ShareCloseLabel"), words.shareClose);
}

TEST_P(ServiceWords, TheRewardedVideoAndTheBannerSpeakThePlayersLanguage) {
    const Words& words = GetParam();
    HouseAds& ads = game.engine().houseAds;
    ads.LoadAd({}, "test-unit");
    // At 60 steps a second this waits out the loading time, with two steps to spare: a load of 2
    // seconds would take 122 steps. Show comes after it, when the ad is there to be shown.
    game.Step(static_cast<int>(ads.loadSeconds * 60) + 2);
    ads.Show();
    game.Step(1);
    EXPECT_EQ(game.TextOf("HouseAdHint"), words.adHint);
    // Searching backwards from position 0 can match just at the very start, so a result of 0 means
    // that the text begins with these words.
    EXPECT_EQ(game.TextOf("HouseAdCountdown").rfind(words.countdownStart, 0), 0u)
        << game.TextOf("HouseAdCountdown");
    game.Step(30 * 60);  // the banner has loaded long since
    EXPECT_EQ(game.TextOf("HouseBannerText"), words.banner);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ServiceWords,
    ::testing::Values(Words{0, "Leaderboard", "Close", "Close", "Watch to the end for your reward",
                            "Reward in ", "Zumbly Clicker: publish, tap, go viral"},
                      Words{1, "Ranking", "Zamknij", "Zamknij",
                            "Obejrzyj do końca, by dostać nagrodę", "Nagroda za ",
                            "Zumbly Clicker: publikuj, klikaj, podbij sieć"}),
    [](const auto& info) { return info.param.language == 0 ? "English" : "Polish"; });

TEST(ServiceWordsAcrossALanguageSwitch, TheBannerThatOutlivesTheSceneTakesTheNewLanguage) {
    GameHarness game;
    game.Step(30 * 60);
    // Makes sure the banner already stands there in English, so that the Polish text at the end
    // proves a change and not a banner first made after the switch.
    ASSERT_EQ(game.TextOf("HouseBannerText"), "Zumbly Clicker: publish, tap, go viral");
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("LanguageRow"));
    game.Step(3);
    EXPECT_EQ(game.TextOf("HouseBannerText"), "Zumbly Clicker: publikuj, klikaj, podbij sieć");
}

}  // namespace
