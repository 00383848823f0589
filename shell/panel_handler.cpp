/*
 * Switches panels: a press first sets the upgrade rows and the profile objects, then p, then the
 * animation, colours and layers. The new-video button only plays its animation, so p and the
 * layers stay as they were.
 */
#include "shell/panel_handler.h"

#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "shell/m_text.h"
#include "shell/panel_links.h"

namespace {

void Hide(Image* badge) {
    if (badge) badge->gameObject().SetActive(false);
}

}  // namespace

std::vector<Field> PanelHandler::PublicFields() {
    return {{"p", EnumFieldOf(p)}, {"UpgradesCount", &UpgradesCount}};
}

// Captions are applied once here; a language changed later needs another Apply on the titles.
void PanelHandler::Start() {
    if (GameObject* badge = scene().Find("notification_upg"))
        Notification2 = badge->GetComponent<Image>();
    for (mText* title : titles)
        if (title) title->Apply();
}

void PanelHandler::ClickHome() {
    TurnOffUpgrades(false);
    SetProfileObjects(false);
    p = home;
    Play(0, "homeClick");
    SetBackground(0);
    ClickIcon(0);
    ShowOnly(VideoCanvas);
}

// The list's height is multiplied out in 64 bits, so a large count cannot overflow int:
// UpgradesCount 12 puts it at y = -1200.
void PanelHandler::ClickUpgrades() {
    TurnOffUpgrades(true);
    SetProfileObjects(false);
    p = upgrades;
    Play(1, "upgradesClick");
    SetBackground(2);
    ClickIcon(1);
    ShowOnly(UpgradesCanvas);
    Hide(Notification2);
    // The list opens at its top every time, also when the panel was open already.
    if (UpgradesContent)
        UpgradesContent->transform.position = {0, static_cast<float>(-100LL * UpgradesCount), 0};
}

void PanelHandler::ClickNewVid() {
    Play(2, "newVidClick");
}

void PanelHandler::ClickDeals() {
    TurnOffUpgrades(false);
    SetProfileObjects(false);
    p = inbox;
    Play(3, "dealsClick");
    SetBackground(2);
    ClickIcon(3);
    ShowOnly(InboxCanvas);
    Hide(Notification);
}

void PanelHandler::ClickInfo() {
    TurnOffUpgrades(false);
    SetProfileObjects(true);
    // Set again on each opening, so a language changed since the last one shows.
    if (auto* labels = scene().FindComponent<ProfileLabels>()) labels->SetLanguage();
    p = you;
    Play(4, "infoClick");
    SetBackground(2);
    ClickIcon(4);
    ShowOnly(YouCanvas);
}

// Repaints all five buttons, so the one pressed before need not be remembered: n = 1 gives button
// 1 entry 0 and the other four entry 1.
void PanelHandler::ClickIcon(int n) {
    for (int i = 0; i < kButtons; ++i) {
        const Color& color = iconColor[i == n ? 0 : 1];
        if (icons[i]) icons[i]->color = color;
        if (circles[i]) circles[i]->color = color;
    }
}

void PanelHandler::TurnOffUpgrades(bool state) {
    // The rows are looked up on each call, so rows added since the last one are included.
    for (GameObject* row : scene().FindAll("upgrade"))
        if (auto* parts = row->GetComponent<UpgradeRowParts>()) parts->TurnOff(state);
}

void PanelHandler::ShowOnly(const PanelLayer* shown) {
    // With a null `shown` no layer matches, and all four are hidden.
    for (PanelLayer* layer : {VideoCanvas, UpgradesCanvas, InboxCanvas, YouCanvas})
        if (layer) layer->shown = layer == shown;
}

void PanelHandler::SetProfileObjects(bool active) {
    for (GameObject* object : {cYou, cProfile})
        if (object) object->SetActive(active);
}

// The button number indexes the array directly, so it must be 0 to 4.
void PanelHandler::Play(int button, std::string_view state) {
    if (anims[button]) anims[button]->Play(state);
}

void PanelHandler::SetBackground(int entry) {
    if (cam) cam->background = Colors[entry];
}
