// A text element bound to its strings in every language. Content gives each static label one,
// so the label shows the player's language; components that set texts again later (the bottom
// bar's captions, an information panel's texts) keep lists of them and apply them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class Text;

class mText : public Component {
public:
    std::string_view Kind() const override { return "mText"; }

    // The text element shows its string in the language stored now.
    void Apply();

    // ---- set in the scene ----
    Text* text = nullptr;
    std::vector<std::string> language_text;  // English, Polish
};
