// Builds a popup: a full-screen shade that takes the taps behind it and a rounded card on it,
// with the tweens of the "isOpened" parameter, closed at first.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "shell/popup.h"

class GameObject;

struct BuiltPopup {
    Popup& popup;
    GameObject& card;
};

// The popup NAME under the canvas, drawn above the layers below sortingOrder.
BuiltPopup BuildPopup(GameObject& canvas, const std::string& name, Vec2 cardPosition, Vec2 cardSize,
                      int sortingOrder = 10);
