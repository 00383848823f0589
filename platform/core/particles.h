// Particle effects: a burst or a stream of simple sprite particles that content tunes. The
// scene only keeps whether an effect plays; the window backend draws the particles.
#pragma once

#include <string_view>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class ParticleSystem : public Component {
public:
    // What content tunes about the particles.
    struct Look {
        float rate = 40;        // particles per second while playing
        int burst = 0;          // particles released at once on Play
        float lifetime = 0.8f;  // seconds
        float speed = 300;      // world units per second
        float size = 24;
        Color color{1, 1, 1, 1};
    };

    std::string_view Kind() const override { return "ParticleSystem"; }

    // Nothing plays while the player asks for reduced motion.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // How often Play was called (effects are otherwise invisible in a headless run).
    int timesPlayed() const { return timesPlayed_; }
    // Seconds since the last Play.
    float elapsed() const { return elapsed_; }

    void Update(float dt) override;

    float duration = 1;  // seconds an effect plays before it stops by itself
    bool loop = false;
    Look look;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int timesPlayed_ = 0;
};
