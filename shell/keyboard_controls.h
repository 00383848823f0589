// The keys of the window, played as a finger would: Space or Enter taps the video in view,
// the arrows and Page Up/Down swipe the feed from the middle of the screen, and Escape presses
// the close control of whatever is on top (a popup, a panel, the publishing screen), else
// goes back to the home panel. Every press is a tap or a drag that a finger could make where
// it lands: a popup over the video takes a key's tap as it would a finger's, and a control
// that is covered or hidden is not pressed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/scene.h"

class Button;
class PanelNavigation;

class KeyboardControls : public Component, public KeyHandler {
public:
    std::string_view Kind() const override { return "KeyboardControls"; }

    void OnKey(Key key) override;

    // ---- set in the scene ----
    // The operation of the control a card's tap calls.
    std::string tapOperation;
    // The operations of the controls that close something, the most particular first: of two
    // that a tap could reach, the first listed is pressed.
    std::vector<std::string> closeOperations;
    // The bottom bar, and the operation of its home button, which Escape presses when nothing
    // else closes and another panel is open.
    PanelNavigation* panels = nullptr;
    std::string homeOperation;
    // How far a key's swipe moves the finger, as a share of the screen's height.
    float swipeShare = 0.3f;

private:
    // The first control calling one of the operations that a tap at its centre would press
    // now, and that centre; null when none.
    Button* Reachable(const std::vector<std::string>& operations, Vec2& at) const;
    void Swipe(float direction);
};
