/*
 * Checks how a particle field follows an effect's plays, releases particles and moves them. A
 * field starts from a seed and a count of plays it takes as already seen; a play beyond that count
 * brings a burst at the next Advance. The tests pass positions and frame times to Advance by hand,
 * so ages and counts can be worked out exactly. Only the last test steps the engine, because there
 * the time since the play decides the result.
 */
#include "platform/core/particle_field.h"

#include <gtest/gtest.h>

#include "tests/support/test_engine.h"

namespace {

class ParticleFieldTest : public ::testing::Test {
protected:
    // A burst of 30 and no stream, so the particle counts below come from the burst alone.
    ParticleSystem& Effect() {
        auto& effect = t.scene().CreateObject("Effect").AddComponent<ParticleSystem>();
        effect.look.burst = 30;
        effect.look.rate = 0;
        effect.look.lifetime = 0.5f;
        effect.duration = 0.4f;
        return effect;
    }
    TestEngine t;
};

TEST_F(ParticleFieldTest, APlayBurstsOnceAndTheParticlesDieWithinTheirLifetime) {
    ParticleSystem& effect = Effect();
    ParticleField field(7, effect.timesPlayed());
    field.Advance(effect, {0, 0}, 1.f / 60);
    EXPECT_TRUE(field.particles().empty()) << "nothing before Play";
    effect.Play();
    field.Advance(effect, {100, 50}, 1.f / 60);
    ASSERT_EQ(field.particles().size(), 30u);
    // In the frame of their release the particles are still exactly at the point given to Advance.
    EXPECT_EQ(field.particles()[0].position, (Vec2{100, 50}));
    field.Advance(effect, {100, 50}, 0.1f);
    EXPECT_EQ(field.particles().size(), 30u) << "a burst is released once";
    EXPECT_NE(field.particles()[0].position, (Vec2{100, 50})) << "they fly out";
    // Since the burst 0.1 + 0.41 = 0.51 seconds have passed, just over the lifetime of 0.5.
    field.Advance(effect, {100, 50}, 0.41f);
    EXPECT_TRUE(field.particles().empty());
}

TEST_F(ParticleFieldTest, AStreamReleasesItsRateWhilePlayingOnly) {
    ParticleSystem& effect = Effect();
    effect.look.burst = 0;
    effect.look.rate = 60;
    // Longer than the whole test, so no particle dies and the count equals what was released.
    effect.look.lifetime = 10;
    ParticleField field(7, 0);
    field.Advance(effect, {}, 0.5f);
    EXPECT_TRUE(field.particles().empty());
    effect.Play();
    for (int i = 0; i < 30; ++i)
        field.Advance(effect, {}, 1.f / 60);
    // 30 frames of 1/60 second at 60 a second make 30; one either way allows for rounding in the
    // summed fractions.
    EXPECT_NEAR(field.particles().size(), 30.0, 1.0);
    effect.Stop();
    field.Advance(effect, {}, 1.f / 60);
    // Stopping ends the release but leaves the particles already in flight.
    EXPECT_NEAR(field.particles().size(), 30.0, 1.0);
}

TEST_F(ParticleFieldTest, TheSameSeedFliesTheSameWay) {
    ParticleSystem& effect = Effect();
    effect.Play();
    ParticleField a(3, 0), b(3, 0), c(4, 0);
    for (ParticleField* field : {&a, &b, &c})
        field->Advance(effect, {}, 0.1f);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i)
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    EXPECT_NE(a.particles()[0].velocity, c.particles()[0].velocity);
}

TEST_F(ParticleFieldTest, AnEffectFirstSeenAfterItsPlayReleasesNoOldBurst) {
    ParticleSystem& effect = Effect();
    effect.Play();
    effect.Stop();
    // The play is already in the count handed over, so the field sees nothing new.
    ParticleField field(1, effect.timesPlayed());
    field.Advance(effect, {}, 0.1f);
    EXPECT_TRUE(field.particles().empty());
}

TEST_F(ParticleFieldTest, AnEffectMadeAndPlayedThisFrameStillBursts) {
    ParticleSystem& effect = Effect();
    t.backend->Step(1);
    effect.Play();
    t.backend->Step(1);  // its first frame drawn
    // The play is one frame old, within the frame time given, so PlaysBefore must leave it out of
    // the count and the new field still bursts.
    ParticleField fresh(1, ParticleField::PlaysBefore(effect, 1.f / 60));
    fresh.Advance(effect, {}, 1.f / 60);
    EXPECT_EQ(fresh.particles().size(), 30u);

    // Two frames later the play is older than that one frame and has to be counted as seen.
    t.backend->Step(2);  // under way for a while: the burst has gone
    ParticleField late(1, ParticleField::PlaysBefore(effect, 1.f / 60));
    late.Advance(effect, {}, 1.f / 60);
    EXPECT_TRUE(late.particles().empty());
}

}  // namespace
