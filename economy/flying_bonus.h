// One flying bonus: it crosses from where the handler put it to its destination, and removes
// itself within 5 units of it. Its amount is fixed when it starts, from the gains and the eCPM
// of that moment; a tap offers it in the bonus popup.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class Image;

class FlyingBonus : public Component {
public:
    std::string_view Kind() const override { return "FlyingBonus"; }
    std::vector<Field> PublicFields() override;

    void Start() override;
    void Update(float dt) override;

    // Flies on toward the destination; close to it the player has missed the bonus.
    void CheckPos(float dt);
    // The tap: the popup offers this bonus, and the bonus is gone.
    void Click();

    Vec2 destination;  // in the parent's coordinates, set by the handler
    float bonus = 0;   // money offered, fixed before the first frame

    // ---- set in the scene ----
    float speed = 1;  // parent's units per second
    // The looks of a bonus; one is drawn at random and shown in `look`.
    std::vector<std::string> bonus_sprites;
    Image* look = nullptr;
};
