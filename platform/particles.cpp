/*
 * Play restarts the clock; Update stops a non-looping effect once its duration passes.
 */
#include "platform/particles.h"

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    ++timesPlayed_;
}

void ParticleSystem::Update(float dt) {
    if (!playing_ || loop) return;
    elapsed_ += dt;
    if (elapsed_ >= duration) playing_ = false;
}
