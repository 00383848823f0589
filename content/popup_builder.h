// Builds a popup: a full-screen shade that takes the taps behind it and a rounded card on it,
// with the tweens of the "isOpened" parameter, closed at first.
#pragma once

#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/core/ui.h"
#include "shell/popup.h"

struct AreaContext;
class Button;
class GameObject;
class Text;

struct BuiltPopup {
    Popup& popup;
    GameObject& card;
};

// The popup NAME under the canvas, drawn above the layers below sortingOrder, opened and closed
// by the flag parameter.
BuiltPopup BuildPopup(GameObject& canvas, const std::string& name, Vec2 cardPosition, Vec2 cardSize,
                      int sortingOrder = 10, const std::string& parameter = "isOpened");

// The two controls at the foot of a payout popup, each a label over the amount it pays: take the
// amount, or watch a rewarded video for more. Named PREFIX + TakeButton, TakeLabel, TakeAmount,
// AdButton, AdLabel, AdAmount.
struct PayoutControls {
    Button& take;
    Text& takeLabel;
    Text& takeAmount;
    Button& ad;
    Text& adLabel;
    Text& adAmount;
};
PayoutControls BuildPayoutControls(GameObject& card, const std::string& prefix);
// A gold coin with a dollar on it, for popups that pay money.
void Coin(GameObject& card, const std::string& name, Vec2 position, float size);

// A rounded pill on the card with the text under the key; pressing it calls the operation.
Text& PillButton(const AreaContext& area, GameObject& card, const std::string& name, Vec2 position,
                 Vec2 size, Color fill, const char* text, std::string operation,
                 std::function<void()> call);
