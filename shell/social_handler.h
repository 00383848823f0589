// The maker's other games: a popup that shows up in some runs only (3 chances in 11), once,
// one to two minutes after the start, with links to their store pages. Nothing is stored.
#pragma once

#include <string>

#include "platform/core/scene.h"

class Popup;
class Text;

class SocialHandler : public Component {
public:
    std::string_view Kind() const override { return "SocialHandler"; }
    std::vector<Field> PublicFields() override;

    // Draws whether the popup comes in this run, and when.
    void Start() override;
    // Counts down to the opening.
    void Update(float dt) override;

    // Shows the popup; it is shown at most once a run.
    void OpenUI();
    // Closes the popup and removes it a second later.
    void CloseUI();
    // The store page of the tycoon game.
    void OpenGoogle();
    // The maker's page in the store.
    void OpenMoreGames();
    // The store page of the clicker game.
    void OpenVexloClicker();

    // ---- set in the scene ----
    Text* facebook_text = nullptr;  // its text comes with the scene
    Text* rateUs_text = nullptr;    // its text comes with the scene
    Popup* popup = nullptr;         // its "isOpened" flag
    std::string tycoonAddress;
    std::string developerAddress;
    std::string clickerAddress;
    // ---- the countdown ----
    float _timer = 0;
    bool isTicking = true;

private:
    void OpenAddress(const std::string& address);
};
