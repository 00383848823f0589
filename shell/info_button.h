// An information button: it opens and closes an information panel, whose texts are set in the
// player's language each time it opens. The panel's "isOpened" parameter is the number 1 or 0.
#pragma once

#include <vector>

#include "platform/core/scene.h"

class Popup;
class mText;

class InfoButton : public Component {
public:
    std::string_view Kind() const override { return "InfoButton"; }
    std::vector<Field> PublicFields() override { return {{"isOpened", &isOpened}}; }

    // Opens the panel with its texts set, or closes it when it is open.
    void ClickInfo();
    // Closes the panel.
    void CloseInfo();
    // Sets every text of the panel in the language stored now.
    void CheckText();

    // ---- set in the scene ----
    std::vector<mText*> t;
    Popup* info = nullptr;

    bool isOpened = false;
};
