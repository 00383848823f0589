#include "economy/revenue_handler.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "state/touch_effect.h"

namespace {

void SetText(Text* element, const std::string& text) {
    if (element) element->text = text;
}

}  // namespace

void RevenueHandler::Start() {
    GameObject* manager = scene().Find("GameManager");
    GameManager = manager ? manager->GetComponent<SaveScript>() : nullptr;
}

void RevenueHandler::UpdateUI(float amount) {
    salary = amount;
    // Read at this moment, so the popup speaks the language chosen last.
    const int language = Language(platform().prefs);
    SetText(revenue_text, InLanguage(revenue_s, language));
    SetText(get_text, InLanguage(get_s, language));
    SetText(withAD_text, InLanguage(withAD_s, language));
    SetText(salary_text, Dollars(WordNotation(amount, true)));
    SetText(salaryWithAD_text, Dollars(WordNotation(amount * 4, true)));
    OpenUI();
}

void RevenueHandler::BackAndTakeWithoutAD() {
    Pay(salary, 0);
}

void RevenueHandler::AfterAD() {
    Pay(salary, salary * 3);
}

void RevenueHandler::Pay(float amount, float fromTheAd) {
    // Only the open popup pays: a second press while it fades out, or a reward arriving after
    // the take, would pay the same salary twice.
    if (!popup || !popup->IsOpen()) return;
    if (GameManager) {
        GameManager->money += amount + fromTheAd;
        GameManager->statistics.earnedSalary += amount;
        GameManager->statistics.earnedAds += fromTheAd;
    }
    PlayAtLastTouch(scene(), "ParticleSystem");
    CloseUI();
}

void RevenueHandler::OpenUI() {
    if (popup) popup->OpenUI();
}

void RevenueHandler::CloseUI() {
    if (popup) popup->CloseUI();
}
