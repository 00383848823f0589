#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "shell/settings_handler.h"
#include "shell/statistics_panel.h"

using namespace look;

namespace {

constexpr Vec2 kCardSize{900, 1420};
constexpr float kRowWidth = 780;
constexpr float kRowHeight = 120;
constexpr float kRowPitch = 196;   // a caption above each row
constexpr float kFirstRow = -290;  // from the card's top

struct SettingsRow {
    Text* caption;
    Text* value;
    ::Button* button;
};

// One setting: a caption, and under it a rounded control with an icon and the value.
SettingsRow Row(GameObject& card, const std::string& name, int place, const char* icon) {
    const float y = kFirstRow - place * kRowPitch;
    Text& caption = Label(card, name + "Caption", kTop, {0, y + 96}, {kRowWidth, 40}, "", 28,
                          kMuted, TextAlign::Left);
    Image& control = Filled(card, name + "Row", kTop, {0, y}, {kRowWidth, kRowHeight}, kCard);
    control.cornerRadius = kRowHeight / 2;
    auto& button = control.gameObject().AddComponent<::Button>();
    GivePressPop(button);
    Image& symbol =
        Filled(control.gameObject(), name + "Icon", {0, 0.5f}, {70, 0}, {56, 56}, kTeal);
    symbol.sprite = icon;
    symbol.preserveAspect = true;
    symbol.raycastTarget = false;
    Text& value = Label(control.gameObject(), name + "Value", {0, 0.5f}, {130, 0}, {600, 60}, "",
                        40, kInk, TextAlign::Left);
    value.gameObject().transform.pivot = {0, 0.5f};
    return {&caption, &value, &button};
}

}  // namespace

void BuildSettingsPopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "SettingsPopup", {0, 0}, kCardSize);
    GameObject& card = built.card;

    GameObject& handlerObject = area.scene.CreateObject("SettingsHandler");
    auto& settings = handlerObject.AddComponent<SettingsHandler>();
    settings.popup = &built.popup;
    settings.privacyPolicyAddress = area.content.ConfigText("privacyPolicyAddress", "");
    settings.facebookAddress = area.content.ConfigText("facebookAddress", "");

    area.Translated(Label(card, "SettingsTitle", kTop, {0, -90}, {760, 80}, "", 56, kInk),
                    "settings.title")
        .text->bold = true;
    Image& close = Filled(card, "SettingsClose", {1, 1}, {-80, -80}, {88, 88}, kMuted);
    close.sprite = "icon:times";
    close.preserveAspect = true;
    Pressable(close.gameObject(), "SettingsHandler.CloseUI", [&settings] { settings.CloseUI(); });

    const SettingsRow language = Row(card, "Language", 0, "icon:globe");
    settings.language_text = language.caption;
    settings.language_t = language.value;
    language.button->AddListener("SettingsHandler.LanguageSwitch",
                                 [&settings] { settings.LanguageSwitch(); });

    const SettingsRow music = Row(card, "Music", 1, "icon:music");
    settings.music_text = music.caption;
    settings.music_t = music.value;
    music.button->AddListener("SettingsHandler.MusicSwitch",
                              [&settings] { settings.MusicSwitch(); });

    const SettingsRow sounds = Row(card, "Sounds", 2, "icon:volume-up");
    settings.sounds_text = sounds.caption;
    settings.sounds_t = sounds.value;
    sounds.button->AddListener("SettingsHandler.SoundSwitch",
                               [&settings] { settings.SoundSwitch(); });

    const SettingsRow facebook = Row(card, "Facebook", 3, "icon:facebook");
    settings.facebook_text = facebook.caption;
    area.Translated(*facebook.caption, "settings.followRow");
    settings.facebook_t = facebook.value;
    facebook.button->AddListener("SettingsHandler.Facebook", [&settings] { settings.Facebook(); });

    const SettingsRow privacy = Row(card, "PrivacyPolicy", 4, "icon:shield");
    settings.privacyPolicy_text = privacy.caption;
    settings.privacyPolicy_t = privacy.value;
    privacy.button->AddListener("SettingsHandler.PrivacyPolicy",
                                [&settings] { settings.PrivacyPolicy(); });

    const SettingsRow statistics = Row(card, "Statistics", 5, "icon:bar-chart");
    area.Translated(*statistics.caption, "settings.statistics");
    area.Translated(*statistics.value, "settings.statisticsOpen");
    if (auto* panel = area.Find<StatisticsPanel>("StatisticsPopup"))
        statistics.button->AddListener("StatisticsPanel.OpenUI", [&settings, panel] {
            settings.CloseUI();
            panel->OpenUI();
        });

    settings.language_english = area.Texts("settings.english");
    settings.language_polish = area.Texts("settings.polish");
    settings.off = area.Texts("settings.off");
    settings.on = area.Texts("settings.on");
    settings.FollowUs = area.Texts("settings.followUs");
    settings.languagee = area.Texts("settings.language");
    settings.musicc = area.Texts("settings.music");
    settings.soundss = area.Texts("settings.sound");
    settings.privacyPolicyy = area.Texts("settings.privacyPolicy");

    // The gear at the top bar's right end, past the money, opens the popup.
    GameObject* top = area.scene.Find("TopBar");
    if (!top) return;
    Image& gear = Filled(*top, "SettingsButton", kTop, {472, -84}, {72, 72}, kMuted);
    gear.sprite = "icon:cog";
    gear.preserveAspect = true;
    Pressable(gear.gameObject(), "SettingsHandler.OpenUI", [&settings] { settings.OpenUI(); });
}
