/*
 * Builds the settings card, the rows on it, the component that answers most of them and the gear
 * that opens it. A shared row helper makes each control and hands back its caption, value and
 * button; the callers then attach texts and a listener, so the helper knows nothing of what a
 * setting does. The comfort rows are wired to a component of their own, while the statistics and
 * progress rows close this popup and then open another. Those other popups are looked up by name
 * in the scene, so they have to be built before this one.
 */
#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "shell/comfort_settings.h"
#include "shell/progress_transfer.h"
#include "shell/settings_handler.h"
#include "shell/statistics_panel.h"

using namespace look;

namespace {

// The height holds eight places, 0 to 7: the last row's centre is at -260 - 7 * 172 = -1464 and
// its lower edge at -1519, which leaves 81 before the card's end. A further place would not fit
// without a taller card or a smaller pitch.
constexpr Vec2 kCardSize{900, 1600};
constexpr float kRowWidth = 780;
constexpr float kRowGap = 20;  // between the two halves of a row
constexpr float kRowHeight = 110;
constexpr float kRowPitch = 172;   // a caption above each row
constexpr float kFirstRow = -260;  // from the card's top

// Where a setting stands across its row: the whole row, or one half of it.
enum class Span { Whole, Left, Right };

// Pointers into the objects a row has just made; the scene owns them and the struct only carries
// them to the wiring code. Row fills all three, so callers use them without a null check.
struct SettingsRow {
    Text* caption;
    Text* value;
    ::Button* button;
};

// One setting: a caption, and under it a rounded control with an icon and the value.
SettingsRow Row(GameObject& card, const std::string& name, int place, const char* icon,
                Span span = Span::Whole) {
    // Places are fixed numbers chosen by the callers, not a running count: two halves of one row
    // pass the same place, and a row left out leaves its gap.
    const float y = kFirstRow - place * kRowPitch;
    // A half is (780 - 20) / 2 = 380 wide with its centre 200 from the middle, so the left one
    // spans -390 to -10 and the right one 10 to 390.
    const float width = span == Span::Whole ? kRowWidth : (kRowWidth - kRowGap) / 2;
    const float x = span == Span::Whole  ? 0
                    : span == Span::Left ? -(width + kRowGap) / 2
                                         : (width + kRowGap) / 2;
    // The caption's middle is 84 above the control's: its box ends 9 above the control's top edge
    // and stays 13 below the row before.
    Text& caption = Label(card, name + "Caption", kTop, {x, y + 84}, {width, 40}, "",
                          type::kCaption, kMuted, TextAlign::Left);
    Image& control = Filled(card, name + "Row", kTop, {x, y}, {width, kRowHeight}, kCard);
    control.cornerRadius = kRowHeight / 2;
    auto& button = control.gameObject().AddComponent<::Button>();
    GivePressPop(button);
    Image& symbol =
        Filled(control.gameObject(), name + "Icon", {0, 0.5f}, {66, 0}, {52, 52}, kTeal);
    symbol.sprite = icon;
    symbol.preserveAspect = true;
    // The icon lies over the control, so it must not catch touches itself; a press on it goes to
    // the button.
    symbol.raycastTarget = false;
    Text& value = Label(control.gameObject(), name + "Value", {0, 0.5f}, {120, 0},
                        {width - 150, 60}, "", type::kLead, kInk, TextAlign::Left);
    // With the pivot on the left edge, x = 120 is where the text begins, whatever the width. In a
    // half row the box is 380 - 150 = 230 wide and ends at 350, 30 short of the control's end.
    value.gameObject().transform.pivot = {0, 0.5f};
    return {&caption, &value, &button};
}

// The comfort rows: the text size, hold to tap and reduced motion.
void ComfortRows(const AreaContext& area, GameObject& card) {
    auto& comfort = area.scene.CreateObject("ComfortSettings").AddComponent<ComfortSettings>();
    // One list of translations for each text size, under the keys "comfort.textSize0",
    // "comfort.textSize1" and so on; the key without a number is the row's caption.
    for (int step = 0; step < ComfortSettings::kTextSizes; ++step)
        comfort.textSize_s[static_cast<size_t>(step)] =
            area.Texts("comfort.textSize" + std::to_string(step));
    comfort.on_s = area.Texts("settings.on");
    comfort.off_s = area.Texts("settings.off");

    const SettingsRow text = Row(card, "TextSize", 3, "icon:font");
    area.Translated(*text.caption, "comfort.textSize");
    comfort.textSize_t = text.value;
    text.button->AddListener("ComfortSettings.TextSizeSwitch",
                             [&comfort] { comfort.TextSizeSwitch(); });

    const SettingsRow hold = Row(card, "HoldToTap", 4, "icon:hand-o-up", Span::Left);
    area.Translated(*hold.caption, "comfort.holdToTap");
    comfort.holdToTap_t = hold.value;
    hold.button->AddListener("ComfortSettings.HoldToTapSwitch",
                             [&comfort] { comfort.HoldToTapSwitch(); });

    const SettingsRow motion = Row(card, "ReducedMotion", 4, "icon:eye-slash", Span::Right);
    area.Translated(*motion.caption, "comfort.reducedMotion");
    comfort.reducedMotion_t = motion.value;
    motion.button->AddListener("ComfortSettings.ReducedMotionSwitch",
                               [&comfort] { comfort.ReducedMotionSwitch(); });
}

// Export and import of the progress, each a half of one row; they open their own popups.
void ProgressRows(const AreaContext& area, GameObject& card, SettingsHandler& settings) {
    auto* transfer = area.Find<ProgressTransfer>("ProgressTransfer");
    // Without the transfer component neither half is built, and place 5 stays empty; the rows
    // below keep their positions.
    if (!transfer) return;
    const SettingsRow out = Row(card, "ExportProgress", 5, "icon:copy", Span::Left);
    area.Translated(*out.caption, "transfer.exportRow");
    area.Translated(*out.value, "transfer.copy");
    // The listener outlives this function. It may still capture the reference parameter, as that
    // refers to the component itself, but the local pointer has to be copied.
    out.button->AddListener("ProgressTransfer.ExportProgress", [&settings, transfer] {
        settings.CloseUI();
        transfer->ExportProgress();
    });
    const SettingsRow in = Row(card, "ImportProgress", 5, "icon:clipboard", Span::Right);
    area.Translated(*in.caption, "transfer.importRow");
    area.Translated(*in.value, "transfer.paste");
    in.button->AddListener("ProgressTransfer.ImportProgress", [&settings, transfer] {
        settings.CloseUI();
        transfer->ImportProgress();
    });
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

    area.Translated(Label(card, "SettingsTitle", kTop, {0, -90}, {760, 80}, "", type::kTitle, kInk),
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

    const SettingsRow music = Row(card, "Music", 1, "icon:music", Span::Left);
    settings.music_text = music.caption;
    settings.music_t = music.value;
    music.button->AddListener("SettingsHandler.MusicSwitch",
                              [&settings] { settings.MusicSwitch(); });

    const SettingsRow sounds = Row(card, "Sounds", 1, "icon:volume-up", Span::Right);
    settings.sounds_text = sounds.caption;
    settings.sounds_t = sounds.value;
    sounds.button->AddListener("SettingsHandler.SoundSwitch",
                               [&settings] { settings.SoundSwitch(); });

    const SettingsRow statistics = Row(card, "Statistics", 2, "icon:bar-chart");
    area.Translated(*statistics.caption, "settings.statistics");
    area.Translated(*statistics.value, "settings.statisticsOpen");
    // The row is shown even when there is no statistics panel; its button then gets no listener
    // that opens anything.
    if (auto* panel = area.Find<StatisticsPanel>("StatisticsPopup"))
        statistics.button->AddListener("StatisticsPanel.OpenUI", [&settings, panel] {
            settings.CloseUI();
            panel->OpenUI();
        });

    ComfortRows(area, card);
    ProgressRows(area, card, settings);

    const SettingsRow facebook = Row(card, "Facebook", 6, "icon:facebook");
    settings.facebook_text = facebook.caption;
    area.Translated(*facebook.caption, "settings.followRow");
    settings.facebook_t = facebook.value;
    facebook.button->AddListener("SettingsHandler.Facebook", [&settings] { settings.Facebook(); });

    const SettingsRow privacy = Row(card, "PrivacyPolicy", 7, "icon:shield");
    settings.privacyPolicy_text = privacy.caption;
    settings.privacyPolicy_t = privacy.value;
    privacy.button->AddListener("SettingsHandler.PrivacyPolicy",
                                [&settings] { settings.PrivacyPolicy(); });

    // Each list holds one text per language. The language, music, sound and privacy labels above
    // are not registered with Translated, so the handler is given both the labels and these lists.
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
    // Without a top bar the popup and its handler still exist, only the gear is missing. Anything
    // that must not depend on the bar belongs above this return.
    if (!top) return;
    Image& gear = Filled(*top, "SettingsButton", kTop, {472, -84}, {72, 72}, kMuted);
    gear.sprite = "icon:cog";
    gear.preserveAspect = true;
    Pressable(gear.gameObject(), "SettingsHandler.OpenUI", [&settings] { settings.OpenUI(); });
}
