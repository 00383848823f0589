/*
 * Starts and times an effect; a play refused for reduced motion leaves the count of plays and the
 * running state unchanged.
 */
#include "platform/core/particles.h"

#include "platform/core/comfort.h"
#include "platform/platform.h"

void ParticleSystem::Play() {
    if (platform().comfort.reducedMotion) return;
    playing_ = true;
    elapsed_ = 0;
    ++timesPlayed_;
}

void ParticleSystem::Update(float dt) {
    if (!playing_ || loop) return;
    elapsed_ += dt;
    if (elapsed_ >= duration) playing_ = false;
}
