// Fits the two bars to the screen and sets the top bar's two labels. On a screen more than twice
// as tall as wide the bars shrink to 0.85, the bottom bar moves down to y -180 and the top bar's
// three buttons move inwards; otherwise the bars keep their size and the buttons stand at their
// usual places. Each button's companion follows it to the same place. The layout is chosen once,
// when the scene is made (a language switch makes it again).
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class Text;

class TopHandler : public Component {
public:
    std::string_view Kind() const override { return "TopHandler"; }

    // Chooses the layout for the screen.
    void Awake() override;
    // Sets the labels.
    void Start() override;

    // The revenue and level labels show the player's language.
    void SetLanguage();

    // ---- set in the scene ----
    Text* Revenue_text = nullptr;
    Text* Level_text = nullptr;
    std::vector<std::string> Revenue_s;  // English, Polish
    std::vector<std::string> Level_s;
    GameObject* topPanel = nullptr;
    GameObject* bottomPanel = nullptr;
    GameObject* bECPM = nullptr;
    GameObject* bECPM_click = nullptr;
    GameObject* bRevenue = nullptr;
    GameObject* bRevenue_click = nullptr;
    GameObject* bLeaderboard = nullptr;
    GameObject* bLeaderboard_click = nullptr;

private:
    void CheckResolution();
};
