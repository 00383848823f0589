/*
 * Simulates one effect's particles. Each Advance moves and ages the living ones, drops the
 * expired, then releases a burst for a newly seen play and whatever the stream owes, so new
 * particles start the frame at the emitter with age 0.
 */
#include "platform/core/particle_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Particles fall at this fraction of their launch speed per second, for a light arc.
static constexpr float kFall = 1.2f;

void ParticleField::Release(const ParticleSystem::Look& look, Vec2 emitter, int count) {
    for (int i = 0; i < count; ++i) {
        const float angle = random_.Range(0.f, 2 * std::numbers::pi_v<float>);
        const float speed = look.speed * random_.Range(0.4f, 1.f);
        particles_.push_back({emitter,
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              0,
                              look.lifetime * random_.Range(0.7f, 1.f),
                              look.size * random_.Range(0.6f, 1.f)});
    }
}

void ParticleField::Advance(const ParticleSystem& system, Vec2 emitter, float dt) {
    const auto& look = system.look;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= kFall * look.speed * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Compared as a count, so several plays between two calls still release one burst.
    if (system.timesPlayed() != playsSeen_) {
        playsSeen_ = system.timesPlayed();
        Release(look, emitter, look.burst);
    }
    if (system.IsPlaying() && look.rate > 0) {
        owed_ += look.rate * dt;
        // Only whole particles are released and the fraction carries over: at rate 40 and dt 0.016
        // the first frame owes 0.64 and releases none, the second owes 1.28, releases one and
        // keeps 0.28.
        const int count = static_cast<int>(owed_);
        owed_ -= count;
        Release(look, emitter, count);
    } else {
        owed_ = 0;
    }
}
