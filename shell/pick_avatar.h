// One button of the avatar grid in the field editor: pressing it makes its picture the
// player's avatar and tints the grid so that the chosen button stands out.
#pragma once

#include <array>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class Image;
class SaveScript;

class PickAvatar : public Component {
public:
    std::string_view Kind() const override { return "PickAvatar"; }
    std::vector<Field> PublicFields() override;

    // Finds the game state and the profile's avatar image ("avatar").
    void Awake() override;

    // The player's avatar becomes this button's picture; every button of the grid is tinted.
    void Pick();

    int avatar_num = 0;
    SaveScript* GameManager = nullptr;
    Image* Avatar_image = nullptr;
    // ---- set in the scene ----
    Image* avatar = nullptr;  // the picture inside the button
    // Entry 0 tints the buttons not chosen, entry 1 the chosen one.
    std::array<Color, 2> c{};
};
