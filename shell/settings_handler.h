// The settings popup: the language, music and sound switches, the follow-us page and the privacy
// policy. The three switches are preferences written at once ("language", "Music", "Sound"; music
// and sound count as on while absent), and they are all the state there is. A language switch
// reloads the scene, so every component sets its texts again in the new language.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class Popup;
class Text;

class SettingsHandler : public Component {
public:
    std::string_view Kind() const override { return "SettingsHandler"; }
    std::vector<Field> PublicFields() override;

    // Fills every text of the popup in the player's language.
    void Start() override;

    // The language row: the other language is stored and the scene reloads.
    void LanguageSwitch();
    // The music row: on becomes off and off on.
    void MusicSwitch();
    // The sound row: on becomes off and off on.
    void SoundSwitch();
    // Opens the privacy policy in the system's browser.
    void PrivacyPolicy();
    // Opens the maker's page in the system's browser.
    void Facebook();
    // Opens the popup.
    void OpenUI();
    // Closes the popup.
    void CloseUI();

    // ---- set in the scene ----
    Popup* popup = nullptr;  // the popup's "isOpened" flag
    std::string privacyPolicyAddress;
    std::string facebookAddress;
    Text* language_text = nullptr;
    Text* music_text = nullptr;
    Text* sounds_text = nullptr;
    Text* facebook_text = nullptr;  // its text comes with the scene
    Text* privacyPolicy_text = nullptr;
    Text* language_t = nullptr;
    Text* music_t = nullptr;
    Text* sounds_t = nullptr;
    Text* facebook_t = nullptr;
    Text* privacyPolicy_t = nullptr;
    // Per-language strings, English first.
    std::vector<std::string> language_english;
    std::vector<std::string> language_polish;
    std::vector<std::string> off;
    std::vector<std::string> on;
    std::vector<std::string> FollowUs;
    std::vector<std::string> languagee;
    std::vector<std::string> musicc;
    std::vector<std::string> soundss;
    std::vector<std::string> privacyPolicyy;

private:
    void CheckMusic();
    void CheckSound();
    void CheckPrivacyFacebook();
    void CheckLanguage();
    void UpdateUI();
    // The element shows the string of the language stored now.
    void Show(Text* element, const std::vector<std::string>& texts) const;
    // Turns an on/off setting over and shows its new word.
    void Switch(const std::string& key, Text* value);
    // Shows on or off for the setting as stored.
    void ShowSwitch(const std::string& key, Text* value) const;
    void OpenAddress(const std::string& address, const char* what);
};
