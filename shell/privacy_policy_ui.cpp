/*
 * Start reads the stored consent and either opens the popup or closes it. Accept takes the same
 * closing path and also writes the consent, which a later Start then finds.
 */
#include "shell/privacy_policy_ui.h"

#include "platform/browser.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"

namespace {

constexpr const char* kConsentKey = "PrivacyPolicy";
// How long the closing popup keeps its layer.
constexpr float kTurnOffSeconds = 2;

}  // namespace

std::vector<Field> PrivacyPolicyUI::PublicFields() {
    return {{"accepted", &accepted}, {"privacyPolicyAddress", &privacyPolicyAddress}};
}

void PrivacyPolicyUI::Start() {
    // A missing key reads as 0, so a first start counts as not accepted.
    accepted = platform().prefs.GetInt(kConsentKey, 0) != 0;
    if (accepted)
        CloseUI();
    else
        OpenUI();
}

void PrivacyPolicyUI::Accept() {
    CloseUI();
    platform().prefs.SetInt(kConsentKey, 1);
    accepted = true;
}

void PrivacyPolicyUI::OpenPolicy() {
    if (privacyPolicyAddress.empty()) {
        platform().log.Warning("no address for the privacy policy");
        return;
    }
    platform().browser.Open(privacyPolicyAddress);
}

void PrivacyPolicyUI::OpenUI() {
    if (popup) popup->OpenUI();
}

void PrivacyPolicyUI::CloseUI() {
    if (popup) popup->CloseUI();
    // The popup's own fade, 0.22 seconds by default, ends well before this delay does.
    Invoke([this] { TurnOff(); }, kTurnOffSeconds);
}

void PrivacyPolicyUI::TurnOff() {
    if (PrivacyPolicyCanvas) PrivacyPolicyCanvas->SetActive(false);
}
