// The revenue popup: one withdrawal in five offers the salary here instead of paying it at once,
// to take as it is or four times over after a rewarded video. It lives on "Revenue".
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "state/state_links.h"

class Popup;
class SaveScript;
class Text;

class RevenueHandler : public Component, public RevenueOffer {
public:
    std::string_view Kind() const override { return "RevenueHandler"; }

    void Start() override;

    // Fills the popup for this salary and opens it.
    void UpdateUI(float salary) override;
    // The take control: pays the salary once and closes the popup.
    void BackAndTakeWithoutAD();
    // The payout after the rewarded video: four times the salary, then the popup closes.
    void AfterAD();
    void OpenUI();
    void CloseUI();

    // ---- set in the scene ----
    Popup* popup = nullptr;  // its "isOpened" shows and hides the popup
    Text* revenue_text = nullptr;
    Text* get_text = nullptr;
    Text* salary_text = nullptr;
    Text* withAD_text = nullptr;
    Text* salaryWithAD_text = nullptr;
    // The title and the two labels, one entry per language.
    std::vector<std::string> revenue_s;
    std::vector<std::string> get_s;
    std::vector<std::string> withAD_s;

private:
    // Adds the amount and what an ad added to it to the money, plays the money effect and
    // closes the popup; nothing once the popup is closed.
    void Pay(float amount, float fromTheAd);

    SaveScript* GameManager = nullptr;
    float salary = 0;  // held by the open popup
};
