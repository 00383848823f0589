// A popup over the screen: a shade that dims what is behind and a card that lifts into place.
// Both are shown and hidden only through one parameter of their animators ("isOpened" in most
// popups, "isOpen" in some; a flag, or the number 1 or 0). Once it has faded out the popup is
// made inactive, so a closed popup never takes a tap.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "state/state_links.h"

class Animator;

class Popup : public Component, public PopupWindow {
public:
    std::string_view Kind() const override { return "Popup"; }
    std::vector<Field> PublicFields() override;

    void Update(float dt) override;

    // Shows the popup at once and fades it in; a close still fading out is called off. Its
    // controls take no press for the first half second: it may open under a finger that is
    // tapping the game, and that tap was not meant for it.
    void OpenUI() override;
    // Fades the popup out, then takes it off the screen.
    void CloseUI() override;
    // Whether it is open or opening.
    bool IsOpen() const override { return isOpen; }

    // ---- set in the scene ----
    Animator* shade = nullptr;  // fades the whole popup
    Animator* card = nullptr;   // lifts the card into place; may be null
    std::string parameter = "isOpened";
    // The parameter is the number 1 or 0 rather than a flag.
    bool numericParameter = false;
    float fadeSeconds = 0.22f;
    bool isOpen = false;

    // Seconds a popup that has just appeared ignores presses.
    static constexpr float kDeafSeconds = 0.5f;

private:
    void SetParameter(bool open);
    void SetDeaf(bool deaf);

    float deafFor_ = 0;  // seconds left of the opening's deaf time
};
