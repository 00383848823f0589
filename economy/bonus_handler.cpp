/*
 * Counts down to each flying bonus, then offers and pays its amount through a popup. Update drives
 * CheckTime, which resets the timer and calls SpawnBonus. UpdateUI keeps the offered amount in
 * newBonus, which WithoutAD and AfterAD hand to Pay, so it must run before either of them.
 */
#include "economy/bonus_handler.h"

#include "economy/flying_bonus.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "state/touch_effect.h"

std::vector<Field> BonusHandler::PublicFields() {
    return {{"timeInSec", &timeInSec}};
}

void BonusHandler::Start() {
    GameObject* manager = scene().Find("GameManager");
    GameManager = manager ? manager->GetComponent<SaveScript>() : nullptr;
    GameObject* popup = scene().Find("bonus_UI");
    bonus_UI = popup ? popup->GetComponent<Popup>() : nullptr;
    // Replaces whatever the timeInSec field held, so the first bonus waits a drawn time too.
    timeInSec = NextTime();
}

void BonusHandler::Update(float dt) {
    CheckTime(dt);
}

float BonusHandler::NextTime() {
    return static_cast<float>(platform().random.Range(50, 300));
}

void BonusHandler::CheckTime(float dt) {
    // The timer runs on while a bonus flies or the popup is open.
    if (timeInSec <= 0) {
        // The step that crosses zero only subtracts; the next call spawns. With 0.01 left and a dt
        // of 0.016 the timer stands at -0.006, and that remainder is dropped here.
        timeInSec = NextTime();
        SpawnBonus();
    } else {
        timeInSec -= dt;
    }
}

Vec2 BonusHandler::RandomPos(float side) {
    return {side * 1000, static_cast<float>(platform().random.Range(-800, 800))};
}

void BonusHandler::SpawnBonus() {
    platform().log.Line("spawned bonus");
    if (!BonusPrefab) return;
    GameObject& bonus = scene().Instantiate(BonusPrefab, "FlyingBonus", &gameObject());
    // The two heights are drawn separately, so the path usually slants, say from -300 up to 450.
    const Vec2 from = RandomPos(-1);
    bonus.transform.position = {from.x, from.y, 0};
    const Vec2 to = RandomPos(1);
    if (auto* flying = bonus.GetComponent<FlyingBonus>()) flying->destination = to;
}

void BonusHandler::UpdateUI(float amount) {
    newBonus = amount;
    // Read at this moment, so the popup speaks the language chosen last.
    const int language = Language(platform().prefs);
    if (title_text) title_text->text = InLanguage(title_s, language);
    if (button_upper_text) button_upper_text->text = InLanguage(button_upper_s, language);
    if (earn_text) earn_text->text = Dollars(GeneralNumber(amount));
    if (earn_ad_text) earn_ad_text->text = Dollars(GeneralNumber(amount * 5));
}

void BonusHandler::CloseUI() {
    if (bonus_UI) bonus_UI->CloseUI();
}

void BonusHandler::WithoutAD() {
    Pay(newBonus, 0);
}

void BonusHandler::AfterAD() {
    // For an offer of 200 the ad's part is 800: Pay adds 1000, the fivefold figure UpdateUI shows,
    // and the statistics count 200 as bonuses and 800 as ads.
    Pay(newBonus, newBonus * 4);
}

void BonusHandler::Pay(float amount, float fromTheAd) {
    // Only the open popup pays: a second press while it fades out, or a reward arriving after
    // the take, would pay the same bonus twice.
    if (!bonus_UI || !bonus_UI->IsOpen()) return;
    if (GameManager) {
        GameManager->money += amount + fromTheAd;
        GameManager->statistics.earnedBonuses += amount;
        GameManager->statistics.earnedAds += fromTheAd;
    }
    // Without a GameManager nothing is added, but the effect still plays and the popup closes.
    PlayAtLastTouch(scene(), "ParticleSystem");
    CloseUI();
}
