// The feedback of a purchase or a signed deal: a copy of an effect template made under the
// object registered as "Particles", placed where the finger last touched the screen, played,
// and removed once it has played out.
#pragma once

#include "platform/scene.h"

// Plays a copy of the effect template at the last touch point; nothing without "Particles".
void PlayEffectAtTouch(Scene& scene, const Prefab& effect);
