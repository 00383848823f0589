/*
 * Follows the background music from the game's first frame through switching off and on, the end
 * of a track, and scene reloads. The player looks at the "Music" preference and at its current
 * track as frames pass, so the tests change something, step the game and count what the device
 * played. The fixture does not step the game itself, which lets a test alter the tracks before the
 * first one starts. Each random draw of a track logs the warning "random clip", which gives a
 * second count of starts.
 */
#include "audio/soundtrack.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/sounds_manager.h"
#include "platform/prefs.h"
#include "tests/support/game_harness.h"

namespace {

// The real game before its first frame, with the music player it made.
class Music : public ::testing::Test {
protected:
    Soundtrack& player() { return *Soundtrack::instance; }
    bool IsTrack(const std::string& clip) {
        for (const Sound& track : player().sounds)
            if (track.clip.name == clip) return true;
        return false;
    }
    // Counts every playback on the device, effects included. It equals the number of music starts
    // only as long as a test triggers no effect.
    size_t Plays() { return game.audio().played.size(); }
    size_t RandomClipWarnings() {
        size_t count = 0;
        // Counts only entries that match in both level and text, each adding one, so other
        // warnings of the game do not matter.
        for (const auto& entry : game.engine().log.Entries())
            count += entry.level == Log::Level::Warning && entry.text == "random clip";
        return count;
    }
    void SetMusic(int value) { game.engine().prefs.SetInt("Music", value); }

    GameHarness game;
};

TEST_F(Music, AFreshGameStartsATrackOnItsFirstFrameWithEffectsOnToo) {
    EXPECT_EQ(Plays(), 0u);
    game.Step(1);
    ASSERT_EQ(Plays(), 1u);
    EXPECT_TRUE(IsTrack(game.audio().played[0].clip)) << game.audio().played[0].clip;
    EXPECT_TRUE(player().a->isPlaying());
    EXPECT_TRUE(player().isPlaying);
    EXPECT_TRUE(SoundsManager::instance->isPlaying);
    EXPECT_EQ(RandomClipWarnings(), 1u);
    EXPECT_GT(player().a->clip->length, 30) << "a whole track, measured from its file";
}

TEST_F(Music, SwitchedOffItStopsOnTheNextFrameAndComesBackWithATrackDrawnAnew) {
    game.Step(10);
    SetMusic(0);
    game.Step(1);
    EXPECT_FALSE(player().a->isPlaying());
    EXPECT_EQ(player().a->clip, nullptr) << "the stopped track is cleared";
    EXPECT_FALSE(player().isPlaying);
    // Two seconds of frames with the setting off, to show that the player does not start a new
    // track just because none is playing.
    game.Step(120);
    EXPECT_EQ(Plays(), 1u) << "silent while off";

    SetMusic(1);
    game.Step(1);
    EXPECT_EQ(Plays(), 2u) << "started on the next frame, as a new playback";
    EXPECT_TRUE(player().a->isPlaying());
    EXPECT_EQ(RandomClipWarnings(), 2u);
}

TEST_F(Music, EachReturnDrawsAgainSoEveryTrackComesUp) {
    game.Step(1);
    // A set, so tracks drawn twice count once. It starts with the first frame's track, and the
    // loop adds 30 more draws.
    std::set<std::string> heard{game.audio().played.back().clip};
    for (int i = 0; i < 30; ++i) {
        SetMusic(0);
        game.Step(1);
        SetMusic(1);
        game.Step(1);
        // Each round adds exactly one playback: the first frame made one, so round 0 ends with 2.
        ASSERT_EQ(Plays(), static_cast<size_t>(i + 2));
        heard.insert(game.audio().played.back().clip);
    }
    EXPECT_EQ(heard.size(), player().sounds.size()) << "a resumed old track would be the only one";
}

TEST_F(Music, WhenATrackEndsAnotherStartsOnTheNextFrame) {
    for (Sound& track : player().sounds)
        track.clip.length = 0.51f;  // 30.6 frames: each track is heard on 31 frames
    // The first track starts in frame 1 and is heard through frame 31, so the second starts in
    // frame 32.
    game.Step(31);
    EXPECT_EQ(Plays(), 1u);
    game.Step(1);
    EXPECT_EQ(Plays(), 2u) << "the first frame after the track's end starts the next";
    // 19 more tracks of 31 frames each after the second one started: 2 + 19 = 21 playbacks.
    game.Step(31 * 19);
    EXPECT_EQ(Plays(), 21u) << "back to back, one every 31 frames";
    for (const auto& play : game.audio().played)
        EXPECT_TRUE(IsTrack(play.clip)) << play.clip;
}

TEST_F(Music, ALoopingTrackNeverEnds) {
    for (Sound& track : player().sounds) {
        track.clip.length = 0.5f;
        track.loop = true;
    }
    // 600 frames are 10 s, or twenty times the shortened length, and still there is a single
    // playback.
    game.Step(600);
    EXPECT_EQ(Plays(), 1u);
    EXPECT_TRUE(player().a->isPlaying());
}

TEST_F(Music, ASceneReloadKeepsTheFirstPlayersAndTheMusicGoesOn) {
    game.Step(30);
    SoundsManager* effects = SoundsManager::instance;
    Soundtrack* music = Soundtrack::instance;
    // The ids are kept so that the objects found by name later can be shown to be the same ones,
    // and not new copies with the same name.
    const uint64_t effectsObject = effects->gameObject().id();
    const uint64_t musicObject = music->gameObject().id();
    // Two rounds, because the players must also outlast a second reload after coming through the
    // first.
    for (int reload = 0; reload < 2; ++reload) {
        game.scene().RequestReload();
        game.Step(1);  // reloaded at this frame's end
        // Gives the reloaded scene a frame of its own, after which its copies of the two players
        // must be gone.
        game.Step(1);
        EXPECT_EQ(SoundsManager::instance, effects);
        EXPECT_EQ(Soundtrack::instance, music);
        EXPECT_EQ(game.scene().FindComponents<SoundsManager>().size(), 1u) << "the copy left";
        EXPECT_EQ(game.scene().FindComponents<Soundtrack>().size(), 1u) << "the copy left";
        ASSERT_EQ(game.scene().FindAll("AudioManager").size(), 1u);
        EXPECT_EQ(game.scene().FindAll("AudioManager")[0]->id(), effectsObject);
        ASSERT_EQ(game.scene().FindAll("Soundtrack").size(), 1u);
        EXPECT_EQ(game.scene().FindAll("Soundtrack")[0]->id(), musicObject);
        EXPECT_EQ(Plays(), 1u) << "the music was not started again";
        EXPECT_TRUE(music->a->isPlaying());
    }
    EXPECT_EQ(game.state().soundManager, effects) << "the new state found the player that stayed";
    // The state is fetched from the game again, since the reload made a new one. The level-up then
    // shows that its link to the surviving effects player works.
    game.state().currentFollows = game.state().followersToLevelUp;
    game.Step(1);
    EXPECT_EQ(game.audio().played.back().clip, "level_up");
}

TEST_F(Music, ItsOwnPlayAndStopFollowTheMusicSetting) {
    game.Step(1);
    const std::string name = player().sounds[0].name;
    player().Play(name);
    ASSERT_EQ(Plays(), 2u);
    // The playback asked for by name has its own object, called "Music" here and not "Sound" as
    // for effects.
    ASSERT_NE(game.scene().Find("Music"), nullptr);
    player().Stop(name);
    // Voice 0 is the track from the first frame, and voice 1 is the one that Play started.
    EXPECT_FALSE(game.audio().IsPlaying(1));
    SetMusic(0);
    // No frame runs after the setting changes, so it is this call that stops the background track,
    // besides starting nothing new.
    player().Play(name);
    EXPECT_EQ(Plays(), 2u);
    EXPECT_FALSE(player().a->isPlaying()) << "Play applies the setting, stopping the music";
}

}  // namespace
