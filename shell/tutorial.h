// The first-run guide. Once the player has accepted the privacy terms ("PrivacyPolicy" is 1) it
// opens a language choice; the choice is stored ("language", "pickedLanguage") and the scene
// reloads, and from then on every scene load starts the numbered pop-ups again at pop-up 1. A
// step advances when a control asks for the step after the current one, when the publishing
// screen reports that the player did what the step asked (6: a description of five letters, 7:
// a video type), or, for the last three, by itself three seconds after the step before. The
// first call for a step past the last pop-up stores "didTutorial", and the next scene load
// removes the guide for good.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "videos/card_links.h"

class Popup;
class Text;

// One pop-up of the guide: its panel, the text in it and that text in every language.
struct popUp {
    Popup* PopUpObject = nullptr;  // may be empty: the step then shows nothing
    Text* PopUpText = nullptr;
    std::vector<std::string> PopUpS;  // English, Polish
};

class tutorial : public Component, public TutorialSteps {
public:
    // How long the last pop-ups stay before the guide moves on by itself.
    static constexpr float kAutomaticStepSeconds = 3;

    std::string_view Kind() const override { return "tutorial"; }
    std::vector<Field> PublicFields() override;

    // A finished guide takes itself out of the scene.
    void Start() override;
    // Opens the language choice once consent is given, shows pop-up 1 once a language has been
    // picked, and schedules the automatic steps.
    void Update(float dt) override;

    // Moves to whenPopUp if it follows the current step, and shows the current step's pop-up
    // alone; a step past the last pop-up ends the guide.
    void ClickButton(int whenPopUp) override;
    int PopUpIndex() const override { return popUpIndex; }
    // Saves the game, stores the chosen language and reloads the scene in it.
    void SetLanguage(int language);
    // Hides the panel without moving the guide on.
    void TurnOff(Popup* panel);

    // ---- set in the scene ----
    std::vector<popUp> pops;    // step k shows pops[k - 1]
    Popup* startTut = nullptr;  // the language choice

    // ---- state, started again on every scene load ----
    int popUpIndex = 0;  // the step reached; 0 before pop-up 1
    bool was9 = false;
    bool was10 = false;
    bool was11 = false;
    bool isOpened = false;  // the language choice has been opened since the scene loaded

private:
    bool Finished() const;
    // Three seconds on, asks for the step; a step the player has passed meanwhile is ignored.
    Routine WT(int whenPopUp);
    // Starts the automatic advance to the step once per scene load.
    void ScheduleOnce(bool& scheduled, int whenPopUp);
};
