/*
 * Moves a particle effect to the last touch point and starts it, using either an effect already in
 * the scene or a fresh copy of a template whose removal is scheduled at once.
 */
#include "state/touch_effect.h"

#include "platform/input.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace {

Vec3 LastTouchInWorld(const Input& input) {
    Vec3 point = input.ScreenToWorld(input.lastTouch());
    point.z = 0;
    return point;
}

}  // namespace

void PlayAtLastTouch(ParticleSystem& effect) {
    effect.gameObject().transform.position = LastTouchInWorld(effect.platform().input);
    effect.Play();
}

void PlayAtLastTouch(Scene& scene, std::string_view name) {
    GameObject* object = scene.Find(name);
    if (auto* effect = object ? object->GetComponent<ParticleSystem>() : nullptr)
        PlayAtLastTouch(*effect);
}

void PlayEffectAtTouch(Scene& scene, const Prefab& effect) {
    GameObject* holder = scene.Find("Particles");
    if (!effect || !holder) return;
    GameObject& copy = scene.Instantiate(effect, "Effect", holder);
    copy.transform.position = LastTouchInWorld(scene.platform().input);
    auto* particles = copy.GetComponent<ParticleSystem>();
    if (!particles) {
        // A template without particles gives no playing time to schedule the removal by, so the
        // copy goes now instead of staying under the holder.
        scene.Destroy(copy);
        return;
    }
    particles->Play();
    // Gone once the last particle has faded.
    scene.Destroy(copy, particles->duration + particles->look.lifetime);
}
