#include "economy/e_cpm.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/particles.h"
#include "tests/economy/economy_fixture.h"

namespace {

using namespace economy_test;

// The booster of a fresh game, tapped through its own operation as every tap on a video does.
class Booster : public ::testing::Test {
protected:
    Booster() { game.Step(1); }
    void Taps(int n) {
        for (int i = 0; i < n; ++i)
            booster.Click();
    }
    float Bar() { return game.scene().Find("eCPMBar")->transform.scale.x; }
    float ECPM() { return game.state().eCPM; }

    GameHarness game;
    eCPM& booster = On<eCPM>(game, "eCPM");
    ParticleSystem& sparks = On<ParticleSystem>(game, "HomeParticles");
};

TEST_F(Booster, TheTwentiethTapRaisesTheECPMAndSetsTheNextGoal) {
    Taps(19);
    EXPECT_EQ(ECPM(), 0.5f);
    Taps(1);
    EXPECT_EQ(ECPM(), 0.6f);
    EXPECT_EQ(booster.ToNext(), 25);
    EXPECT_EQ(booster.Clicks(), 1) << "the bar starts again with the tap that filled it";
    game.Step(1);
    EXPECT_FLOAT_EQ(Bar(), 1.f / 25);
    EXPECT_EQ(game.TextOf("CPMText"), "$0.6");
}

TEST_F(Booster, GoalsRiseAQuarterRoundedToEvenAndDrainBackToTheBase) {
    const std::vector<float> goals{20, 25, 31, 39, 49, 61, 76, 95, 119, 149, 186, 232};
    // Up: the first step takes the goal's taps, every later one the goal minus the tap the bar
    // kept, all without a pause.
    std::vector<float> up{booster.ToNext()};
    for (size_t step = 0; step + 1 < goals.size(); ++step) {
        Taps(static_cast<int>(booster.ToNext() - booster.Clicks()));
        up.push_back(booster.ToNext());
        game.Step(1, 0.1f);
    }
    EXPECT_EQ(up, goals);
    EXPECT_FLOAT_EQ(ECPM(), 1.6f);

    // Down: each empty bar returns the lower goal, full, until the base.
    std::vector<float> down{booster.ToNext()};
    for (int frame = 0; frame < 100000 && booster.IsCounting(); ++frame) {
        game.Step(1, 0.05f);
        if (booster.ToNext() != down.back()) down.push_back(booster.ToNext());
    }
    EXPECT_EQ(down, std::vector<float>(goals.rbegin(), goals.rend()));
    EXPECT_EQ(ECPM(), 0.5f) << "exactly the base, so the drain stops there";
    EXPECT_EQ(booster.Clicks(), 0);
    game.Step(600);
    EXPECT_EQ(ECPM(), 0.5f);
    EXPECT_EQ(booster.ToNext(), 20);
    EXPECT_EQ(game.TextOf("CPMText"), "$0.5");
}

TEST_F(Booster, ThreeSecondsAfterTheLastTapTheBarLosesATapEveryFifthOfASecond) {
    Taps(5);
    EXPECT_TRUE(sparks.IsPlaying());
    game.Step(5, 0.5f);  // 2.5 s
    EXPECT_EQ(booster.Clicks(), 5);
    game.Step(1, 0.5f);  // 3 s: one tap drains at once
    EXPECT_EQ(booster.Clicks(), 4);
    EXPECT_FALSE(sparks.IsPlaying()) << "the sparks stop with the first drain step";
    game.Step(1, 0.2f);
    EXPECT_EQ(booster.Clicks(), 3);
    game.Step(3, 0.2f);
    EXPECT_EQ(booster.Clicks(), 0);
    EXPECT_FALSE(booster.IsCounting());
    game.Step(60, 0.2f);
    EXPECT_EQ(booster.Clicks(), 0) << "at the base an empty bar stays still";
    EXPECT_EQ(ECPM(), 0.5f);
}

TEST_F(Booster, ATapDuringTheDrainAddsToWhatIsLeftAndWaitsThreeSecondsAgain) {
    Taps(5);
    game.Step(6, 0.5f);
    game.Step(1, 0.2f);
    ASSERT_EQ(booster.Clicks(), 3);
    Taps(1);
    EXPECT_EQ(booster.Clicks(), 4);
    EXPECT_TRUE(sparks.IsPlaying());
    game.Step(5, 0.5f);
    EXPECT_EQ(booster.Clicks(), 4);
    game.Step(1, 0.5f);
    EXPECT_EQ(booster.Clicks(), 3);
}

TEST_F(Booster, AnEmptyBarAboveTheBaseStepsDownToAFullBarOfTheLowerGoal) {
    Taps(20);            // eCPM 0.6, goal 25, one tap in the bar
    game.Step(6, 0.5f);  // that tap drains: the bar is empty
    EXPECT_EQ(ECPM(), 0.5f);
    EXPECT_EQ(booster.ToNext(), 20);
    EXPECT_EQ(booster.Clicks(), 20);
    game.Step(1, 0.2f);
    EXPECT_EQ(Bar(), 1) << "the bar shows full, 20/20, as the drain goes on";
    EXPECT_EQ(booster.Clicks(), 19);
    // 20 taps at 0.2 s: four seconds, then it rests.
    game.Step(18, 0.2f);
    EXPECT_EQ(booster.Clicks(), 1);
    game.Step(1, 0.2f);
    EXPECT_EQ(booster.Clicks(), 0);
    EXPECT_FALSE(booster.IsCounting());
    EXPECT_EQ(ECPM(), 0.5f);
}

}  // namespace
