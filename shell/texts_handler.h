// Where the player's name and biography are shown on the profile page. It sits on
// "GameManager", so the profile editor finds it beside the game state.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class Text;

class TextsHandler : public Component {
public:
    std::string_view Kind() const override { return "TextsHandler"; }

    // ---- set in the scene ----
    // Entry 0 shows the name, entry 1 the name after "@".
    std::vector<Text*> NameTexts;
    // What they show while the player has no name, in every language.
    std::vector<std::string> NoName_s;
    std::vector<std::string> NoHandle_s;
    Text* BioTexts = nullptr;
};
