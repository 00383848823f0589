// Flying bonuses: every 50 to 299 seconds a bonus flies across the screen from the left edge to
// the right. Caught, it opens the bonus popup ("bonus_UI"), which pays its amount, or five times
// the amount after a rewarded video. The handler owns the timer, makes the bonuses under its own
// object and fills the popup.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class Popup;
class SaveScript;
class Text;

class BonusHandler : public Component {
public:
    std::string_view Kind() const override { return "BonusHandler"; }
    std::vector<Field> PublicFields() override;

    void Start() override;
    void Update(float dt) override;

    // Counts the timer down; at its end sets the next one and sends a bonus off.
    void CheckTime(float dt);
    // Makes one flying bonus on the left edge line, bound for the right one.
    void SpawnBonus();
    // A point on the edge line x = side x 1000, at a random height from -800 to 799.
    Vec2 RandomPos(float side);
    // Fills the popup for the amount and keeps it as the one offered.
    void UpdateUI(float amount);
    void CloseUI();
    // The popup's control without an ad: pays the amount.
    void WithoutAD();
    // The payout after the rewarded video: five times the amount.
    void AfterAD();

    Prefab BonusPrefab;   // a flying bonus
    float timeInSec = 0;  // seconds until the next bonus

    // ---- set in the scene ----
    Text* title_text = nullptr;
    Text* earn_text = nullptr;  // the amount without an ad
    Text* button_upper_text = nullptr;
    Text* earn_ad_text = nullptr;  // the amount with an ad
    // The title and the label over the ad control, one entry per language.
    std::vector<std::string> title_s;
    std::vector<std::string> button_upper_s;

private:
    // The next timer: a whole number of seconds from 50 to 299.
    float NextTime();
    // Adds the amount and what an ad added to it to the money, plays the money effect and
    // closes the popup; nothing once the popup is closed.
    void Pay(float amount, float fromTheAd);

    SaveScript* GameManager = nullptr;
    Popup* bonus_UI = nullptr;
    float newBonus = 0;  // offered by the popup now
};
