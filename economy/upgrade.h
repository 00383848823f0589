// One row of the upgrades panel: a named upgrade bought level after level with money, each
// level adding a fixed gain to the views per tap or per second of the game state. A row can
// wait for a player level. Short of money, the same buy control offers a rewarded video that
// grants the level for free. The price grows by the same step at every level; the level is
// kept in the preference store under the row's English name.
//
// Every frame the row shows its price (or its locked text), lets the buy control be pressed,
// and raises the shared upgrades badge once per level when the player could buy it while
// looking at another panel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "shell/panel_links.h"

class Button;
class Image;
class PanelNavigation;
class SaveScript;
class Text;
class Upgrade;

// What one level of a row adds to.
enum class WhatUpgrade : int {
    perClick = 0,   // clickPower, the views of a tap
    perSecond = 1,  // clickPowerPerSec, the views every video gains each second
};

// "AdManager": shows a rewarded video that pays one free level of a row (WatchReward).
class UpgradeAds {
public:
    virtual ~UpgradeAds() = default;
    virtual void RequestRewardBasedVideoForUpgrade(Upgrade* row) = 0;
};

class Upgrade : public Component, public UpgradeRowParts {
public:
    std::string_view Kind() const override { return "Upgrade"; }
    std::vector<Field> PublicFields() override;

    // Finds the game state, the badge, the bar and the ads; loads the level and prices it.
    void Start() override;
    void Update(float dt) override;

    // Shows the name and the gain in the player's language.
    void UpdateLanguage();
    // Shows the level.
    void UpdateLevel();
    // Prices the next level: the first price plus one step per level gained.
    void ChangeCost();
    // Shows the price or the locked text, lets the buy control be pressed, raises the badge.
    void CheckAfford();
    // The buy control: a level for money, or the offer of a rewarded video when short of it.
    void Buy();
    // A level for free, after a rewarded video asked for by this row.
    void WatchReward();
    // Shows (true) or hides (false) the row's visible parts.
    void TurnOff(bool state) override;

    int level() const { return level_; }
    float cost() const { return cost_; }
    int requiredLevel() const { return requiredLevel_; }

    // ---- public fields ----
    float clickPower = 10;  // the gain of one level
    // Per language: the row's name (the English one is also its preference key), the unit
    // words after the gain of a per-tap row, and the text shown for the price while locked.
    std::vector<std::string> upgradeName;
    std::vector<std::string> givesText;
    std::vector<std::string> lockedText;
    // The buy control, and a second control that is hidden at set-up when there is one.
    std::array<Button*, 2> b{};
    WhatUpgrade upg = WhatUpgrade::perClick;
    float minCost = 0;  // the price of the first level

    // ---- set in the scene ----
    // The first price (the cost rule takes over at set-up) and the player level needed.
    void SetFirstPrice(float firstPrice) { cost_ = firstPrice; }
    void SetRequiredLevel(int playerLevel) { requiredLevel_ = playerLevel; }
    Text* upgradeNameText = nullptr;
    Text* upgradeLevelText = nullptr;
    Text* upgradeGivesText = nullptr;
    Text* upgradeCostText = nullptr;
    Prefab prefabParticle;  // the effect of a purchase

private:
    enum class PriceShown { Nothing, Affordable, Locked, Short };
    // The price text for the row's state: the price, the locked text, or the price with the
    // offer of an ad.
    void ShowPrice(PriceShown shown);
    // What a level brings once it is paid for or granted: the gain, the stored level, the
    // effect and the next price.
    void GainLevel();
    const std::string& PreferenceKey() const;
    // The stored level of the row (0 when none).
    int StoredLevel() const;

    int level_ = 0;
    int requiredLevel_ = 1;
    float cost_ = 1000;
    std::vector<std::string> givesPSText{"views per second", "co sekundę"};
    SaveScript* GameManager = nullptr;
    Image* Notification = nullptr;  // "notification_upg", the badge all rows share
    PanelNavigation* panelHandler = nullptr;
    UpgradeAds* am = nullptr;
    bool seen = false;  // the badge went up for this level
    PriceShown priceShown_ = PriceShown::Nothing;
    float shownCost_ = 0;
};
