// The particles of one effect: released by a burst on Play and a stream while it plays, each
// flying out from the emitter, falling a little, shrinking and fading over its lifetime.
// Seeded, so an effect looks the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/particles.h"
#include "platform/random.h"

struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float size = 0;
};

class ParticleField {
public:
    // A field for an effect first seen after it was played this many times: those plays are
    // over, or under way (their burst has gone), and release nothing now.
    ParticleField(uint64_t seed, int playsBefore) : random_(seed), playsSeen_(playsBefore) {}
    // The plays of an effect first seen now that are already over or under way: all of them,
    // except a play started within this frame of dt seconds (a copy made and played where a
    // finger landed), whose burst is still to be seen.
    static int PlaysBefore(const ParticleSystem& system, float dt) {
        const bool justPlayed = system.IsPlaying() && system.elapsed() <= dt;
        return system.timesPlayed() - (justPlayed ? 1 : 0);
    }

    // Moves the particles on by dt and releases new ones for the system at this emitter point.
    void Advance(const ParticleSystem& system, Vec2 emitter, float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    // How far a particle is through its life, 0 to 1.
    static float Progress(const Particle& p) { return p.lifetime > 0 ? p.age / p.lifetime : 1; }

private:
    void Release(const ParticleSystem::Look& look, Vec2 emitter, int count);

    Random random_;
    std::vector<Particle> particles_;
    int playsSeen_;
    float owed_ = 0;  // a fraction of a particle the stream still owes
};
