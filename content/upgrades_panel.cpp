#include "content/areas.h"
#include "content/look.h"
#include "economy/upgrade.h"

using namespace look;

namespace {

constexpr Vec2 kRow{1000, 200};
constexpr float kRowGap = 24;
constexpr float kListTop = 190;  // from the panel's top to the list
// kept free at the bottom for the panel bar and the ad banner under it
constexpr float kBarReserve = 200 + kBannerStrip;

// One row: the card with the kind's icon, the name, the gain, the level and the buy control.
// The card is the row's first child, so hiding the row's parts hides it too.
void Row(const AreaContext& area, GameObject& list, const UpgradeRow& data, int place) {
    GameObject& row = Area(list, "upgrade", kTop,
                           {0, -(kRowGap + place * (kRow.y + kRowGap) + kRow.y / 2)}, kRow);
    auto& upgrade = row.AddComponent<Upgrade>();
    upgrade.upgradeName = data.upgradeName;
    upgrade.givesText = data.givesText;
    upgrade.lockedText = data.lockedText;
    upgrade.upg = data.upg;
    upgrade.clickPower = data.clickPower;
    upgrade.SetFirstPrice(data.cost);
    upgrade.SetRequiredLevel(data.requiredLevel);
    upgrade.prefabParticle = BurstEffect(kMoney, 30, 0.5f, 26);

    const bool perTap = data.upg == WhatUpgrade::perClick;
    Image& card = Filled(row, "UpgradeCard", kCentre, {0, 0}, kRow, kCard);
    card.cornerRadius = 28;
    card.raycastTarget = false;
    Image& badge = Filled(card.gameObject(), "UpgradeIcon", {0, 0.5f}, {90, 0}, {124, 124},
                          perTap ? kAccent : kTeal);
    badge.cornerRadius = 62;
    badge.raycastTarget = false;
    Image& icon =
        Filled(badge.gameObject(), "UpgradeIconSymbol", kCentre, {0, 0}, {64, 64}, kBackground);
    icon.sprite = perTap ? "icon:eye" : "icon:video-camera";
    icon.raycastTarget = false;
    Label(card.gameObject(), "UpgradeLevelCaption", {0, 0.5f}, {260, -52}, {120, 36},
          area.Text("upgrades.level"), type::kCaption, kMuted, TextAlign::Left);

    // Sized for the longest name, the Polish "Montażysta na etacie", to end short of the button.
    upgrade.upgradeNameText = &Label(row, "UpgradeNameText", {0, 0.5f}, {420, 46}, {440, 50}, "",
                                     type::kBody, kInk, TextAlign::Left);
    upgrade.upgradeNameText->bold = true;
    upgrade.upgradeGivesText = &Label(row, "UpgradeGivesText", {0, 0.5f}, {420, -4}, {440, 40}, "",
                                      type::kCaption, perTap ? kAccent : kTeal, TextAlign::Left);
    upgrade.upgradeLevelText = &Label(row, "UpgradeLevelText", {0, 0.5f}, {390, -52}, {120, 36}, "",
                                      type::kCaption, kGold, TextAlign::Left);
    upgrade.upgradeLevelText->bold = true;

    Image& buy = Filled(row, "BuyButton", {1, 0.5f}, {-170, 0}, {300, 116}, kMoney);
    buy.cornerRadius = 58;
    upgrade.b[0] = &buy.gameObject().AddComponent<Button>();
    upgrade.b[0]->AddListener("Upgrade.Buy", [&upgrade] { upgrade.Buy(); });
    GivePressPop(*upgrade.b[0]);
    upgrade.upgradeCostText = &Label(buy.gameObject(), "UpgradeCostText", kCentre, {0, 0},
                                     {290, 60}, "", type::kCaption, kBackground);
    upgrade.upgradeCostText->bold = true;
    // A row offers the one control; b[1] stays empty.
}

}  // namespace

void BuildUpgradesPanel(const AreaContext& area) {
    const Vec2 screen = area.canvas.transform.size;
    const float height = screen.y - kTopBarHeight;
    Image& panel =
        Filled(area.canvas, "UpgradesCanvas", kBottom, {0, height / 2}, {screen.x, height}, kClear);
    GameObject& root = panel.gameObject();
    // Hidden until the panel bar opens it; its rows keep watching the money meanwhile.
    root.AddComponent<PanelLayer>().shown = false;
    Label(root, "UpgradesTitle", kTop, {0, -70}, {960, 70}, area.Text("upgrades.title"),
          type::kTitle, kInk)
        .bold = true;
    Label(root, "UpgradesSubtitle", kTop, {0, -132}, {960, 40}, area.Text("upgrades.subtitle"),
          type::kCaption, kMuted);

    const float viewHeight = height - kListTop - kBarReserve;
    GameObject& view =
        Area(root, "UpgradesScroll", kTop, {0, -kListTop - viewHeight / 2}, {screen.x, viewHeight});
    view.AddComponent<ScrollView>();
    const auto& rows = area.content.upgrades;
    const float listHeight = kRowGap + static_cast<float>(rows.size()) * (kRow.y + kRowGap);
    GameObject& list = Area(view, "UpgradesContent", kTop, {0, 0}, {screen.x, listHeight});
    list.transform.pivot = {0.5f, 1};
    for (size_t i = 0; i < rows.size(); ++i)
        Row(area, list, rows[i], static_cast<int>(i));
}
