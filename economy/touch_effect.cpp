/*
 * Spawns a one-shot effect and books its removal in the same call, so the caller has nothing to
 * keep or clean up.
 */
#include "economy/touch_effect.h"

#include "platform/input.h"
#include "platform/particles.h"
#include "platform/platform.h"

void PlayEffectAtTouch(Scene& scene, const Prefab& effect) {
    GameObject* holder = scene.Find("Particles");
    if (!effect || !holder) return;
    GameObject& copy = scene.Instantiate(effect, "Effect", holder);
    Input& input = scene.platform().input;
    const Vec3 world = input.ScreenToWorld(input.lastTouch());
    copy.transform.position = {world.x, world.y, 0};
    auto* particles = copy.GetComponent<ParticleSystem>();
    // Without a particle system there is no duration to time the removal by, so the copy goes at
    // once.
    if (!particles) {
        scene.Destroy(copy);
        return;
    }
    particles->Play();
    // Gone once the last particle has faded.
    scene.Destroy(copy, particles->duration + particles->look.lifetime);
}
