/*
 * Places objects at the last touch and plays particle effects there, either one already in the
 * scene or a temporary copy; each path ends in PlaceAtWorldPoint, which sets the object's local
 * position.
 */
#include "state/touch_effect.h"

#include "platform/core/input.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/platform.h"
#include "platform/screen.h"

void PlaceAtWorldPoint(GameObject& object, Vec2 world) {
    const Screen& screen = object.scene().platform().screen;
    object.transform.position =
        LocalPositionAt(object, world, {float(screen.width()), float(screen.height())});
}

void PlaceAtLastTouch(GameObject& object) {
    const Input& input = object.scene().platform().input;
    const Vec3 world = input.ScreenToWorld(input.lastTouch());
    PlaceAtWorldPoint(object, {world.x, world.y});
}

void PlayAtLastTouch(ParticleSystem& effect) {
    PlaceAtLastTouch(effect.gameObject());
    effect.Play();
}

void PlayAtLastTouch(Scene& scene, std::string_view name) {
    GameObject* object = scene.Find(name);
    if (auto* effect = object ? object->GetComponent<ParticleSystem>() : nullptr)
        PlayAtLastTouch(*effect);
}

// The copy lives for duration plus lifetime, because a particle emitted at the very end still has
// its lifetime to run: 2 s and 0.5 s give 2.5 s.
void PlayEffectAtTouch(Scene& scene, const Prefab& effect) {
    GameObject* holder = scene.Find("Particles");
    if (!effect || !holder) return;
    GameObject& copy = scene.Instantiate(effect, "Effect", holder);
    PlaceAtLastTouch(copy);
    auto* particles = copy.GetComponent<ParticleSystem>();
    if (!particles) {
        // Without particles there is no play time to wait for, so the copy goes at once.
        scene.Destroy(copy);
        return;
    }
    particles->Play();
    // Gone once the last particle has faded.
    scene.Destroy(copy, particles->duration + particles->look.lifetime);
}
