#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "economy/bonus_handler.h"
#include "economy/flying_bonus.h"
#include "services/rewarded_ads.h"

using namespace look;

namespace {

// A bonus crosses 2000 units or more; at this speed that takes about seven seconds, three and a
// half of them over a 1080-wide screen: long enough to see it and tap it, short enough to hurry.
constexpr float kBonusSpeed = 300;
constexpr float kBonusSize = 150;

// A flying bonus: a gold coin that takes taps, with one of a few looks on it.
void FlyingBonusPrefab(GameObject& bonus) {
    bonus.transform.size = {kBonusSize, kBonusSize};
    Image& coin = bonus.AddComponent<Image>();
    coin.color = kGold;
    coin.cornerRadius = kBonusSize / 2;
    Image& rim = Filled(bonus, "FlyingBonusFace", kCentre, {0, 0},
                        {kBonusSize - 22, kBonusSize - 22}, Rgb(0xFFB020));
    rim.cornerRadius = (kBonusSize - 22) / 2;
    rim.raycastTarget = false;
    Image& look = Filled(bonus, "FlyingBonusLook", kCentre, {0, 0}, {80, 80}, kPopupCard);
    look.preserveAspect = true;
    look.raycastTarget = false;

    auto& flying = bonus.AddComponent<FlyingBonus>();
    flying.speed = kBonusSpeed;
    flying.bonus_sprites = {"icon:dollar", "icon:trophy", "icon:heart"};
    flying.look = &look;
    Pressable(bonus, "FlyingBonus.Click", [&flying] { flying.Click(); });
}

}  // namespace

// Flying bonuses over the feed and the bars, and the bonus popup "bonus_UI" that a caught one
// opens: its amount, or five times it after a rewarded video.
void BuildBonuses(const AreaContext& area) {
    // The handler's object spans the screen; bonuses fly in its coordinates, from the line
    // x = -1000 to x = 1000, off the screen's edges either side.
    GameObject& field = Area(area.canvas, "Bonuses", kCentre, {0, 0}, area.canvas.transform.size);
    field.AddComponent<PanelLayer>().sortingOrder = 5;
    auto& handler = field.AddComponent<BonusHandler>();
    handler.BonusPrefab = FlyingBonusPrefab;

    const BuiltPopup built = BuildPopup(area.canvas, "bonus_UI", {0, 60}, {920, 780});
    GameObject& card = built.card;
    Text& title = Label(card, "BonusTitle", kTop, {0, -100}, {840, 80}, "", type::kHeadline, kInk);
    title.bold = true;
    Coin(card, "BonusCoin", {0, 60}, 230);

    const PayoutControls controls = BuildPayoutControls(card, "Bonus");
    // The take control always says the same; the label over the ad control is the handler's.
    controls.takeLabel.text = area.Text("bonus.take");

    handler.title_text = &title;
    handler.earn_text = &controls.takeAmount;
    handler.button_upper_text = &controls.adLabel;
    handler.earn_ad_text = &controls.adAmount;
    handler.title_s = area.content.Texts("bonus.title");
    handler.button_upper_s = area.content.Texts("bonus.withAD");

    controls.take.AddListener("BonusHandler.WithoutAD", [&handler] { handler.WithoutAD(); });
    Scene& scene = area.scene;
    controls.ad.AddListener("AdManager.RequestRewardBasedVideo", [&scene] {
        if (auto* ads = Live<RewardedAds>(scene, "AdManager"))
            ads->RequestRewardBasedVideo(kBonusReward);
    });
}
