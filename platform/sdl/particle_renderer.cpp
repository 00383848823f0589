/*
 * Keeps one particle field per effect id from frame to frame: Draw creates or advances it and
 * paints shrinking, fading discs, and EndFrame, called after a frame's draws, drops ids left
 * undrawn.
 */
#include "platform/sdl/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/letterbox.h"
#include "platform/sdl/shape_painter.h"

void ParticleRenderer::Draw(const ParticleSystem& system, uint64_t id, Vec2 emitter, float dt,
                            float alpha, const Letterbox& view) {
    auto [it, added] = effects_.try_emplace(
        id, Effect{ParticleField(id, ParticleField::PlaysBefore(system, dt)), true});
    Effect& effect = it->second;
    effect.drawn = true;
    effect.field.Advance(system, emitter, dt);
    const Color& c = system.look.color;
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    for (const Particle& p : effect.field.particles()) {
        const float left = 1 - ParticleField::Progress(p);
        // With left at 0.5 a size of 10 draws 6.5 wide; at 0 it would still be 3, but fully
        // transparent.
        const float size = p.size * (0.3f + 0.7f * left);
        const Rect area{p.position.x - size / 2, p.position.y - size / 2, size, size};
        painter_.Disc(view.WorldToWindow(area),
                      {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha * left)});
    }
}

void ParticleRenderer::EndFrame() {
    // Must come before the flags are cleared, or every effect would be dropped.
    std::erase_if(effects_, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [id, effect] : effects_)
        effect.drawn = false;
}
