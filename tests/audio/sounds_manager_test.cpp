/*
 * Requests sound effects from the player in the real game and checks what the harness's audio
 * device was asked to play. Each effect that plays gets its own "Sound" object in the scene, which
 * is removed after one clip length, so the tests step the game to just before and just after that
 * moment. The "Sound" preference is read when an effect is requested, and the player's g() gives
 * the object of the latest one. The music has also reached the device by the time a test begins,
 * so plays are counted by clip name or against an earlier total.
 */
#include "audio/sounds_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/prefs.h"
#include "tests/support/game_harness.h"

namespace {

// The real game, one frame in, with the effects player it made.
class Effects : public ::testing::Test {
protected:
    Effects() { game.Step(1); }

    SoundsManager& player() { return *SoundsManager::instance; }
    // The name must be one of the player's sounds, as the result of the search is used directly.
    // It is returned by reference, so a test can change the length or loop flag that the player
    // itself uses.
    Sound& Named(const std::string& name) {
        return *std::find_if(player().sounds.begin(), player().sounds.end(),
                             [&](const Sound& s) { return s.name == name; });
    }
    // How often the device was asked to play the clip of this name.
    int Plays(const std::string& clip) {
        const auto& played = game.audio().played;
        return static_cast<int>(std::count_if(played.begin(), played.end(),
                                              [&](const auto& p) { return p.clip == clip; }));
    }
    // Whether the device's latest voice still plays.
    bool LatestPlays() {
        // The device numbers its voices in the order they were started, so the last one has the
        // index size - 1.
        return game.audio().IsPlaying(static_cast<int>(game.audio().played.size()) - 1);
    }
    size_t Objects(const std::string& name) { return game.scene().FindAll(name).size(); }
    void LevelUp() {
        // Reaching the threshold is enough: the game notices it in the next frame and raises the
        // level itself.
        game.state().currentFollows = game.state().followersToLevelUp;
        game.Step(1);
    }
    // Frames of 1/60 s covering this many seconds.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60) + 1; }

    GameHarness game;
};

TEST_F(Effects, ALevelUpPlaysLevelUpOnceOnAnObjectRemovedAfterOneClipLength) {
    const Sound& levelUp = Named("level_up");
    ASSERT_GT(levelUp.clip.length, 0.1f) << "measured from the generated file";
    ASSERT_LT(levelUp.clip.length, 5.f);
    LevelUp();
    ASSERT_EQ(Plays("level_up"), 1);
    const auto& play = game.audio().played.back();
    EXPECT_FLOAT_EQ(play.volume, levelUp.volume);
    EXPECT_FLOAT_EQ(play.pitch, levelUp.pitch);
    EXPECT_FALSE(play.loop);
    ASSERT_EQ(Objects("Sound"), 1u);
    EXPECT_EQ(player().g(), game.scene().Find("Sound"));

    // For a clip of 0.83 s, or 49.8 frames, Frames gives 50: the object must still be there after
    // 48 frames and gone after 50.
    game.Step(Frames(levelUp.clip.length) - 2);
    EXPECT_EQ(Objects("Sound"), 1u) << "still ringing just before its end";
    game.Step(2);
    EXPECT_EQ(Objects("Sound"), 0u);
    EXPECT_EQ(player().g(), nullptr);
    EXPECT_EQ(Plays("level_up"), 1) << "one level, one sound";
}

struct SoundSetting {
    const char* stored;  // nullptr: never set
    int value;
    bool plays;
};

class EffectsSetting : public Effects, public ::testing::WithParamInterface<SoundSetting> {};

TEST_P(EffectsSetting, PlayOnlyWhileSoundIsExactlyOne) {
    // With no stored value the preference is left unset, which must count as switched on.
    if (GetParam().stored) game.engine().prefs.SetInt("Sound", GetParam().value);
    // Asks for effects both ways, through the game's own level-up and by a direct call, as the
    // setting must govern both.
    LevelUp();
    player().Play("buy");
    const int expected = GetParam().plays ? 1 : 0;
    EXPECT_EQ(Plays("level_up"), expected);
    EXPECT_EQ(Plays("buy"), expected);
    EXPECT_EQ(Objects("Sound"), GetParam().plays ? 2u : 0u) << "no object while switched off";
    EXPECT_EQ(player().isPlaying, GetParam().plays);
}

// Only 1 or a missing value lets effects play. The 2 shows that not every nonzero value counts as
// on.
INSTANTIATE_TEST_SUITE_P(Values, EffectsSetting,
                         ::testing::Values(SoundSetting{nullptr, 0, true},
                                           SoundSetting{"Sound", 1, true},
                                           SoundSetting{"Sound", 0, false},
                                           SoundSetting{"Sound", 2, false}));

TEST_F(Effects, SwitchedOffThenOnTheNextRequestPlays) {
    player().Play("buy");
    game.engine().prefs.SetInt("Sound", 0);
    game.Step(1);
    EXPECT_TRUE(LatestPlays()) << "an effect already playing runs to its end";
    player().Play("buy");
    // Still the one from before: the request made while switched off was dropped, not kept for
    // later.
    EXPECT_EQ(Plays("buy"), 1);
    game.engine().prefs.SetInt("Sound", 1);
    player().Play("buy");
    EXPECT_EQ(Plays("buy"), 2);
}

TEST_F(Effects, TwoQuickRequestsOverlapOnTwoObjectsEachRemovedAfterItsLength) {
    const float length = Named("buy").clip.length;
    player().Play("buy");
    game.Step(1);
    player().Play("buy");
    const auto objects = game.scene().FindAll("Sound");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[0], objects[1]);
    // The voice before the latest, which is the first of the two requests.
    EXPECT_TRUE(game.audio().IsPlaying(0 + static_cast<int>(game.audio().played.size()) - 2));
    EXPECT_TRUE(LatestPlays());
    // The first effect began one frame earlier, so it has now had its full count of frames and the
    // second one frame fewer. For 0.83 s that is 50 and 49 frames against a length of 49.8.
    game.Step(Frames(length) - 1);
    EXPECT_EQ(Objects("Sound"), 1u) << "the first is gone one clip length after it began";
    game.Step(2);
    EXPECT_EQ(Objects("Sound"), 0u);
}

TEST_F(Effects, AnUnknownNameWarnsAndPlaysNothing) {
    const size_t played = game.audio().played.size();
    player().Play("Buy");  // names are compared exactly
    player().Stop("nope");
    EXPECT_TRUE(game.engine().log.Contains("Sound: Buy not found"));
    EXPECT_TRUE(game.engine().log.Contains("Sound: nope not found"));
    EXPECT_EQ(game.audio().played.size(), played);
    EXPECT_EQ(Objects("Sound"), 0u);
}

TEST_F(Effects, StopEndsTheLatestPlaybackWhileItsObjectLives) {
    player().Play("buy");
    ASSERT_TRUE(LatestPlays());
    player().Stop("buy");
    EXPECT_FALSE(LatestPlays());
    // Lets the object of the stopped effect reach its removal, so that the next Stop finds no
    // source to act on.
    game.Step(Frames(Named("buy").clip.length) + 1);
    ASSERT_EQ(player().g(), nullptr);
    player().Stop("buy");  // after its object was removed: nothing happens
    EXPECT_EQ(Objects("Sound"), 0u);
}

TEST_F(Effects, StoppingAnEffectWhoseObjectWasRemovedLeavesTheLatestOneAlone) {
    // Sets lengths that fix the order of removal. The 13 frames stepped below are past 0.1 s,
    // which is 6 frames, and far short of 2 s.
    Named("level_up").clip.length = 0.1f;
    Named("buy").clip.length = 2;
    player().Play("level_up");
    player().Play("buy");
    game.Step(Frames(0.2f));
    ASSERT_EQ(Objects("Sound"), 1u) << "level_up's object is gone, buy's is the latest";
    player().Stop("level_up");  // its source went with its object
    EXPECT_TRUE(LatestPlays()) << "buy plays on";
}

TEST_F(Effects, ALoopingEffectIsCutOffWithItsObject) {
    Sound& buy = Named("buy");
    buy.loop = true;
    player().Play("buy");
    ASSERT_TRUE(game.audio().played.back().loop);
    // The object's lifetime is one clip length even for a looping sound, so the loop does not keep
    // it alive.
    game.Step(Frames(buy.clip.length) + 1);
    EXPECT_EQ(Objects("Sound"), 0u);
    EXPECT_FALSE(LatestPlays()) << "a removed source falls silent";
}

}  // namespace
