// Effects that play where the player last touched the screen: money paid out, a row bought.
#pragma once

#include <string_view>

class ParticleSystem;
class Scene;

// Moves the effect to the last touch point (in world units, depth 0) and plays it.
void PlayAtLastTouch(ParticleSystem& effect);
// The same for the particle effect registered under the name; nothing if there is none.
void PlayAtLastTouch(Scene& scene, std::string_view name);
