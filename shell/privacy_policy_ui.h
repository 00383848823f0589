// The consent to the privacy policy, asked on the first start. There is no decline: the popup
// stays until the player accepts, and the answer is stored under "PrivacyPolicy" (1), so every
// later start closes it at once and takes its layer away two seconds later. The tutorial waits
// for the stored answer before it shows anything.
#pragma once

#include <string>

#include "platform/core/scene.h"

class Popup;

class PrivacyPolicyUI : public Component {
public:
    std::string_view Kind() const override { return "PrivacyPolicyUI"; }
    std::vector<Field> PublicFields() override;

    // Opens the popup unless the policy was accepted before.
    void Start() override;

    // The accept button: closes the popup, then stores the consent.
    void Accept();
    // Opens the privacy policy in the system's browser.
    void OpenPolicy();

    // Whether the player has accepted, as stored.
    bool accepted = false;
    // ---- set in the scene ----
    GameObject* PrivacyPolicyCanvas = nullptr;  // the popup's layer
    Popup* popup = nullptr;                     // its "isOpened" flag
    std::string privacyPolicyAddress;

private:
    void OpenUI();
    void CloseUI();
    void TurnOff();
};
