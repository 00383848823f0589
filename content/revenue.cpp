#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "economy/revenue_handler.h"
#include "platform/core/particles.h"
#include "services/rewarded_ads.h"
#include "state/save_script.h"

using namespace look;

namespace {

// The money effect, played where the player touched when money is paid out. It is drawn over
// the popups, whose controls pay most of it.
void MoneyEffect(const AreaContext& area) {
    GameObject* effect = area.scene.Find("ParticleSystem");
    if (!effect) {
        effect = &area.scene.CreateObject("ParticleSystem");
        auto& money = effect->AddComponent<ParticleSystem>();
        money.duration = 0.8f;
        money.look.burst = 30;
        money.look.rate = 0;
        money.look.color = kMoney;
    }
    effect->AddComponent<PanelLayer>().sortingOrder = 50;
}

// The revenue button in the top bar withdraws the salary it shows.
void RevenueButton(const AreaContext& area, SaveScript& state) {
    Image& card = *area.Find<Image>("bRevenue");
    GameObject& button = card.gameObject();
    Coin(button, "RevenueCoin", {-95, 0}, 64);
    PressArea(*button.parent(), "bRevenue_click", card, button.transform.size,
              "SaveScript.WithdrawMoney", [&state] { state.WithdrawMoney(1); });
}

}  // namespace

// The revenue button, and the revenue popup that one withdrawal in five opens through "Revenue":
// the salary to take as it is, or four times over after a rewarded video.
void BuildRevenue(const AreaContext& area) {
    SaveScript& state = *area.Find<SaveScript>("GameManager");
    MoneyEffect(area);
    RevenueButton(area, state);

    const BuiltPopup built = BuildPopup(area.canvas, "RevenuePopup", {0, 60}, {920, 780});
    GameObject& card = built.card;
    Text& title =
        Label(card, "RevenueTitle", kTop, {0, -100}, {840, 80}, "", type::kHeadline, kInk);
    title.bold = true;
    Coin(card, "RevenuePopupCoin", {0, 110}, 200);
    Label(card, "RevenueEarned", kCentre, {0, -40}, {840, 50}, area.Text("revenue.earned"),
          type::kBody, kMuted);

    const PayoutControls controls = BuildPayoutControls(card, "Revenue");
    // On an object of its own that is always active, so it has found the game state before the
    // popup first opens.
    auto& revenue = area.scene.CreateObject("Revenue").AddComponent<RevenueHandler>();
    revenue.popup = &built.popup;
    revenue.revenue_text = &title;
    revenue.get_text = &controls.takeLabel;
    revenue.salary_text = &controls.takeAmount;
    revenue.withAD_text = &controls.adLabel;
    revenue.salaryWithAD_text = &controls.adAmount;
    revenue.revenue_s = area.content.Texts("revenue.title");
    revenue.get_s = area.content.Texts("revenue.get");
    revenue.withAD_s = area.content.Texts("revenue.withAD");

    controls.take.AddListener("RevenueHandler.BackAndTakeWithoutAD",
                              [&revenue] { revenue.BackAndTakeWithoutAD(); });
    Scene& scene = area.scene;
    controls.ad.AddListener("AdManager.RequestRewardBasedVideo", [&scene] {
        if (auto* ads = Live<RewardedAds>(scene, "AdManager"))
            ads->RequestRewardBasedVideo(kRevenueReward);
    });
}
