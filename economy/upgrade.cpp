/*
 * Runs one upgrade row. Start looks up the shared objects and restores the stored level, after
 * which Update tests each frame what the player can afford. Buy, or WatchReward after a video,
 * ends in GainLevel, which raises a gain in the shared game state, stores the level and prices the
 * next one. The price is worked out from the stored level, so that level has to be written before
 * ChangeCost runs.
 */
#include "economy/upgrade.h"

#include <cmath>

#include "audio/sounds_manager.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/celebration.h"
#include "shell/panel_navigation.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "state/touch_effect.h"

namespace {

// The open panel of the bar that shows the upgrade rows.
constexpr int kUpgradesPanel = 1;

// Gives null both for a missing object and for an object without the component, so callers test
// the result before use.
template <typename T>
T* ComponentNamed(Scene& scene, std::string_view name) {
    GameObject* object = scene.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

void SetText(Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

void SetShown(Component* part, bool state) {
    if (part) part->gameObject().SetActive(state);
}

}  // namespace

std::vector<Field> Upgrade::PublicFields() {
    return {{"clickPower", &clickPower}, {"upg", EnumFieldOf(upg)}, {"minCost", &minCost}};
}

void Upgrade::Start() {
    am = ComponentNamed<UpgradeAds>(scene(), "AdManager");
    // Keeps the first price before ChangeCost overwrites cost_; whatever the public field held
    // until now is replaced.
    minCost = cost_;
    Notification = ComponentNamed<Image>(scene(), "notification_upg");
    GameManager = ComponentNamed<SaveScript>(scene(), "GameManager");
    panelHandler = ComponentNamed<PanelNavigation>(scene(), "PanelHandler");
    UpdateLanguage();
    level_ = StoredLevel();
    ChangeCost();
    UpdateLevel();
    SetShown(b[1], false);
}

void Upgrade::Update(float) {
    CheckAfford();
}

void Upgrade::UpdateLanguage() {
    const int language = Language(platform().prefs);
    SetText(upgradeNameText, InLanguage(upgradeName, language));
    const auto& units = upg == WhatUpgrade::perSecond ? givesPSText : givesText;
    SetText(upgradeGivesText, "+" + GeneralNumber(clickPower) + " " + InLanguage(units, language));
}

void Upgrade::UpdateLevel() {
    SetText(upgradeLevelText, std::to_string(level_));
}

void Upgrade::ChangeCost() {
    // The default rounding mode takes a half to the even neighbour: 12.5 steps by 12.
    const float step = std::nearbyint(minCost * 2.5f);
    // Worked from the first price, not the current one, so calling it again changes nothing. With
    // minCost 10 the step is 25, and a stored level of 2 gives 10 + 2 * 25 = 60.
    cost_ = minCost + step * static_cast<float>(StoredLevel());
}

void Upgrade::CheckAfford() {
    if (!GameManager) return;
    const bool unlocked = GameManager->level >= requiredLevel_;
    if (unlocked && GameManager->money >= cost_) {
        const bool lookingAtUpgrades = panelHandler && panelHandler->OpenPanel() == kUpgradesPanel;
        // While the upgrades panel is open seen stays false, so the badge can still go up if the
        // player leaves without buying.
        if (!seen && !lookingAtUpgrades) {
            SetShown(Notification, true);
            seen = true;
        }
        if (b[0]) b[0]->interactable = true;
        ShowPrice(PriceShown::Affordable);
    } else if (!unlocked) {
        if (b[0]) b[0]->interactable = false;
        ShowPrice(PriceShown::Locked);
    } else {
        // Stays pressable though money is short, because Buy then asks for a video instead.
        if (b[0]) b[0]->interactable = true;
        ShowPrice(PriceShown::Short);
    }
}

void Upgrade::ShowPrice(PriceShown shown) {
    // Written only when it changes: a frame of affordability tests makes no new texts.
    if (!upgradeCostText || (shown == priceShown_ && cost_ == shownCost_)) return;
    priceShown_ = shown;
    shownCost_ = cost_;
    if (shown == PriceShown::Locked) {
        upgradeCostText->text = InLanguage(lockedText, Language(platform().prefs));
        return;
    }
    upgradeCostText->text = "$" + GeneralNumber(cost_);
    if (shown == PriceShown::Short) upgradeCostText->text += " or WATCH AD";
}

void Upgrade::Buy() {
    if (!GameManager || GameManager->level < requiredLevel_) return;
    // Money equal to the price is enough: 60 buys a level priced at 60.
    if (GameManager->money < cost_) {
        // The level comes with WatchReward once the video has been watched.
        if (am) am->RequestRewardBasedVideoForUpgrade(this);
        return;
    }
    GameManager->money -= cost_;
    GameManager->statistics.spentUpgrades += cost_;
    GainLevel();
}

void Upgrade::WatchReward() {
    // Tested again here since GainLevel uses GameManager without a null check.
    if (!GameManager || GameManager->level < requiredLevel_) return;
    GainLevel();
}

void Upgrade::GainLevel() {
    seen = false;
    level_ += 1;
    float* gain = upg == WhatUpgrade::perClick    ? &GameManager->clickPower
                  : upg == WhatUpgrade::perSecond ? &GameManager->clickPowerPerSec
                                                  : nullptr;
    // Read before the gain is added, so the celebration has both ends of the count.
    const float before = gain ? *gain : 0;
    if (gain) *gain += clickPower;
    platform().prefs.SetInt(PreferenceKey(), level_);
    PlayEffectAtTouch(scene(), prefabParticle);
    // The gain the purchase raised counts up to its new value.
    if (gain)
        Celebrate(scene(), Celebration::Moment::Purchase, before, *gain, "",
                  InLanguage(givesText, Language(platform().prefs)));
    ChangeCost();
    UpdateLevel();
}

void Upgrade::TurnOff(bool state) {
    if (!gameObject().children().empty()) gameObject().children().front()->SetActive(state);
    SetShown(b[0], state);
    SetShown(upgradeNameText, state);
    SetShown(upgradeLevelText, state);
    SetShown(upgradeGivesText, state);
    SetShown(upgradeCostText, state);
}

// Rows that share this name would share one stored level, and changing it leaves the old level
// behind under the old key.
const std::string& Upgrade::PreferenceKey() const {
    return InLanguage(upgradeName, 0);
}

int Upgrade::StoredLevel() const {
    return platform().prefs.GetInt(PreferenceKey(), 0);
}
