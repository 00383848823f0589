/*
 * Start fills the popup from the stored preferences: the Check methods write the current values
 * and two link labels, UpdateUI the row titles. Every text goes through Show, which looks the
 * language up on each call, so a call made after the language is stored already uses the new one.
 * Music and sound share Switch and ShowSwitch, told apart by preference key.
 */
#include "shell/settings_handler.h"

#include "platform/browser.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/save_script.h"

std::vector<Field> SettingsHandler::PublicFields() {
    return {{"privacyPolicyAddress", &privacyPolicyAddress}, {"facebookAddress", &facebookAddress}};
}

void SettingsHandler::Start() {
    CheckMusic();
    CheckSound();
    CheckPrivacyFacebook();
    CheckLanguage();
    UpdateUI();
}

void SettingsHandler::CheckMusic() {
    ShowSwitch("Music", music_t);
}

void SettingsHandler::CheckSound() {
    ShowSwitch("Sound", sounds_t);
}

void SettingsHandler::CheckPrivacyFacebook() {
    Show(facebook_t, FollowUs);
    Show(privacyPolicy_t, privacyPolicyy);
}

void SettingsHandler::CheckLanguage() {
    // The name of the language the texts are shown in: a stored number the game does not know
    // shows English, as every text does then.
    Show(language_t, Language(platform().prefs) == 1 ? language_polish : language_english);
}

void SettingsHandler::UpdateUI() {
    Show(language_text, languagee);
    Show(music_text, musicc);
    Show(sounds_text, soundss);
    Show(privacyPolicy_text, privacyPolicyy);
}

void SettingsHandler::LanguageSwitch() {
    Prefs& prefs = platform().prefs;
    const bool polish = Language(prefs) == 1;
    // Anything but Polish counts as English, so 1 becomes 0 and an unknown stored number becomes
    // 1. This comes before Show, which picks the entry by the language stored by then.
    prefs.SetInt("language", polish ? 0 : 1);
    Show(language_t, polish ? language_english : language_polish);
    SaveAndReload(scene());
}

void SettingsHandler::MusicSwitch() {
    Switch("Music", music_t);
}

void SettingsHandler::SoundSwitch() {
    Switch("Sound", sounds_t);
}

void SettingsHandler::PrivacyPolicy() {
    OpenAddress(privacyPolicyAddress, "privacy policy");
}

void SettingsHandler::Facebook() {
    OpenAddress(facebookAddress, "follow-us page");
}

void SettingsHandler::OpenUI() {
    if (popup) popup->OpenUI();
}

void SettingsHandler::CloseUI() {
    if (popup) popup->CloseUI();
}

void SettingsHandler::Show(Text* element, const std::vector<std::string>& texts) const {
    if (element) element->text = InLanguage(texts, Language(platform().prefs));
}

// An absent key reads as 1, so the first press stores 0 and shows off. ShowSwitch must use the
// same default, or the word on screen and the first press would disagree.
void SettingsHandler::Switch(const std::string& key, Text* value) {
    Prefs& prefs = platform().prefs;
    const bool wasOn = prefs.GetInt(key, 1) != 0;
    prefs.SetInt(key, wasOn ? 0 : 1);
    Show(value, wasOn ? off : on);
}

void SettingsHandler::ShowSwitch(const std::string& key, Text* value) const {
    Show(value, platform().prefs.GetInt(key, 1) != 0 ? on : off);
}

void SettingsHandler::OpenAddress(const std::string& address, const char* what) {
    // With no address set, nothing opens; what only names the page in the warning.
    if (address.empty()) {
        platform().log.Warning(std::string("no address for the ") + what);
        return;
    }
    platform().browser.Open(address);
}
