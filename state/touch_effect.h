// Effects that play where the player last touched the screen: money paid out, a row bought, a
// deal signed. The touch point is turned from screen to world units, its depth set to 0.
#pragma once

#include <string_view>

#include "platform/core/scene.h"

class ParticleSystem;

// Moves the object so that it stands on the world point, at depth 0, whatever the scale of the
// objects above it.
void PlaceAtWorldPoint(GameObject& object, Vec2 world);
// The same for the point the player last touched.
void PlaceAtLastTouch(GameObject& object);
// Moves the effect to the last touch point and plays it.
void PlayAtLastTouch(ParticleSystem& effect);
// The same for the particle effect registered under the name; nothing if there is none.
void PlayAtLastTouch(Scene& scene, std::string_view name);
// A copy of an effect template made under the object registered as "Particles", played at the
// last touch point and removed once it has played out; nothing without "Particles".
void PlayEffectAtTouch(Scene& scene, const Prefab& effect);
