// The comfort rows of the settings: each stored at once under its own key, shown in the
// player's language, kept across a restart and handed to the platform; a held finger on the
// video taps it eight times a second only when asked, and reduced motion plays no particles
// and pops no control.
#include "shell/comfort_settings.h"

#include <gtest/gtest.h>

#include "platform/core/comfort.h"
#include "platform/core/particles.h"
#include "platform/core/press_pop.h"
#include "platform/core/ui.h"
#include "platform/prefs.h"
#include "tests/support/game_harness.h"

namespace {

void PressInSettings(GameHarness& game, const std::string& row) {
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press(row));
    game.Step();
}

const Comfort& ComfortOf(GameHarness& game) {
    return game.engine().comfort;
}

TEST(ComfortSettings, EachRowIsStoredShownAndKeptAcrossARestart) {
    GameHarness game;
    game.Step();
    EXPECT_EQ(game.TextOf("TextSizeValue"), "Normal");
    EXPECT_EQ(ComfortOf(game).textScale, 1);
    PressInSettings(game, "TextSizeRow");
    EXPECT_EQ(game.TextOf("TextSizeValue"), "Large");
    ASSERT_TRUE(game.Press("TextSizeRow"));
    EXPECT_EQ(game.TextOf("TextSizeValue"), "Largest");
    EXPECT_EQ(ComfortOf(game).textScale, ComfortSettings::kTextScales[2]);
    ASSERT_TRUE(game.Press("HoldToTapRow"));
    ASSERT_TRUE(game.Press("ReducedMotionRow"));
    EXPECT_EQ(game.TextOf("HoldToTapValue"), "On");
    EXPECT_EQ(ComfortOf(game).heldTapsPerSecond, 8);
    EXPECT_TRUE(ComfortOf(game).reducedMotion);
    EXPECT_EQ(game.engine().prefs.GetInt("comfortTextSize", -1), 2);
    EXPECT_EQ(game.engine().prefs.GetInt("comfortHoldToTap", -1), 1);
    EXPECT_EQ(game.engine().prefs.GetInt("comfortReducedMotion", -1), 1);

    game.engine().prefs.SetInt("language", 1);
    game.Step();
    game.Restart();
    game.Step();
    EXPECT_EQ(ComfortOf(game).textScale, ComfortSettings::kTextScales[2]);
    EXPECT_EQ(ComfortOf(game).heldTapsPerSecond, 8);
    EXPECT_TRUE(ComfortOf(game).reducedMotion);
    EXPECT_EQ(game.TextOf("TextSizeValue"), "Największy");
    EXPECT_EQ(game.TextOf("ReducedMotionValue"), "Wł.");

    // The largest step goes round to the first; a switch goes off again.
    PressInSettings(game, "TextSizeRow");
    ASSERT_TRUE(game.Press("HoldToTapRow"));
    EXPECT_EQ(ComfortOf(game).textScale, 1);
    EXPECT_EQ(ComfortOf(game).heldTapsPerSecond, 0);
    EXPECT_EQ(game.TextOf("HoldToTapValue"), "Wył.");
}

TEST(ComfortSettings, AStoredValueTheGameDoesNotKnowIsTheFirstStep) {
    GameHarness game;
    game.engine().prefs.SetInt("comfortTextSize", 7);
    game.engine().prefs.SetString("comfortHoldToTap", "yes");
    game.Step();  // the store reaches the disk
    game.Restart();
    game.Step();
    EXPECT_EQ(ComfortOf(game).textScale, 1);
    EXPECT_EQ(ComfortOf(game).heldTapsPerSecond, 0);
    EXPECT_EQ(game.TextOf("TextSizeValue"), "Normal");
}

// A finger resting on the video for a second, then lifted; the taps it made.
int TapsOfAHeldSecond(GameHarness& game) {
    Input& input = game.engine().input;
    const Vec2 middle{540, 960};
    Button* clip = input.ControlAt(middle);
    EXPECT_TRUE(clip && clip->repeatsWhenHeld) << "the video's clip is not under the finger";
    const int before = game.state().statistics.taps;
    input.PointerDown(middle);
    game.Step(60);
    input.PointerUp(middle);
    game.Step();
    return game.state().statistics.taps - before;
}

TEST(ComfortSettings, AHeldFingerTapsTheVideoEightTimesASecondOnlyWhenAsked) {
    GameHarness game;
    game.Step();
    game.state().CreateVideo(1, 0, 0, 0, 0, "film", 0);
    game.state().Save();
    game.Step(30);
    EXPECT_EQ(TapsOfAHeldSecond(game), 1);  // off: one tap, when the finger lifts

    game.engine().prefs.SetInt("comfortHoldToTap", 1);
    game.Step();  // the store reaches the disk
    game.Restart();
    game.Step(30);
    ASSERT_EQ(game.state().videos.size(), 1u);
    const float views = game.state().videos[0].Views;
    EXPECT_EQ(TapsOfAHeldSecond(game), 8);  // and none more as it lifts
    EXPECT_EQ(game.state().videos[0].Views, views + 8 * game.state().clickPower);
    // A quick tap is still one tap.
    game.engine().input.PointerDown({540, 960});
    game.Step(3);
    const int before = game.state().statistics.taps;
    game.engine().input.PointerUp({540, 960});
    EXPECT_EQ(game.state().statistics.taps, before + 1);
    // A swipe of the feed taps nothing.
    Input& input = game.engine().input;
    const int beforeSwipe = game.state().statistics.taps;
    input.PointerDown({540, 960});
    input.PointerMove({540, 1300});
    game.Step(30);
    input.PointerUp({540, 1300});
    game.Step(60);
    EXPECT_EQ(game.state().statistics.taps, beforeSwipe);
}

TEST(ComfortSettings, ReducedMotionPlaysNoParticlesAndPopsNoControl) {
    for (const bool reduced : {false, true}) {
        GameHarness game;
        game.engine().prefs.SetInt("comfortReducedMotion", reduced ? 1 : 0);
        game.Step();  // the store reaches the disk
        game.Restart();
        game.Step();
        game.state().CreateVideo(1, 0, 0, 0, 0, "film", 0);
        game.Step(30);
        int played = 0;
        const auto countPlayed = [&game] {
            int times = 0;
            for (const ParticleSystem* effect : game.scene().FindComponents<ParticleSystem>())
                times += effect->timesPlayed();
            return times;
        };
        played = countPlayed();
        ASSERT_TRUE(game.Press("Clip"));
        game.state().currentFollows = game.state().followersToLevelUp;  // and a level-up
        game.Step(2);
        EXPECT_EQ(countPlayed() > played, !reduced) << "reduced motion " << reduced;
        ASSERT_TRUE(game.Press("SettingsButton"));
        auto* pop = game.scene().Find("SettingsButton")->GetComponent<PressPop>();
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->playing(), !reduced);
    }
}

}  // namespace
