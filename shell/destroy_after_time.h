// Removes its object a set time after its first frame: an effect or a floating text that cleans
// up after itself. The time is tested before it is counted down, so the object goes on the
// first frame that begins with the time run out below zero, one frame after it ran out, and at
// the earliest on its second frame.
#pragma once

#include "platform/core/scene.h"

class DestroyAfterTime : public Component {
public:
    std::string_view Kind() const override { return "DestroyAfterTime"; }
    std::vector<Field> PublicFields() override {
        return {{"timeToDestroy", &timeToDestroy}, {"_timer", &_timer}};
    }

    // Starts the time.
    void Start() override;
    // Removes the object once the time is below zero, else counts it down.
    void Update(float dt) override;

    // ---- set in the scene ----
    float timeToDestroy = 0;  // seconds

    float _timer = 0;  // seconds left
};
