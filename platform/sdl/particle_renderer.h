// Draws every particle effect of the scene: one field of particles per effect, moved on with
// each drawn frame and let go once the effect is neither shown nor has particles in the air.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/particle_field.h"

class ShapePainter;
struct Letterbox;

class ParticleRenderer {
public:
    explicit ParticleRenderer(ShapePainter& painter) : painter_(painter) {}

    // Moves the effect's particles on by dt and draws them, faded by alpha.
    void Draw(const ParticleSystem& system, uint64_t id, Vec2 emitter, float dt, float alpha,
              const Letterbox& view);
    // Forgets effects that were not drawn since the last call.
    void EndFrame();

private:
    struct Effect {
        ParticleField field;
        bool drawn = true;
    };

    ShapePainter& painter_;
    std::unordered_map<uint64_t, Effect> effects_;
};
