#include "state/touch_effect.h"

#include "platform/input.h"
#include "platform/particles.h"
#include "platform/platform.h"

void PlayAtLastTouch(ParticleSystem& effect) {
    const Input& input = effect.platform().input;
    Vec3 point = input.ScreenToWorld(input.lastTouch());
    point.z = 0;
    effect.gameObject().transform.position = point;
    effect.Play();
}

void PlayAtLastTouch(Scene& scene, std::string_view name) {
    GameObject* object = scene.Find(name);
    if (auto* effect = object ? object->GetComponent<ParticleSystem>() : nullptr)
        PlayAtLastTouch(*effect);
}
