#include "content/areas.h"
#include "economy/bonus_handler.h"
#include "economy/offline_earnings.h"
#include "economy/revenue_handler.h"
#include "services/ad_manager.h"

// "AdManager", wired to the three popups whose ad controls it pays, with the ad units of the
// configuration. The offline popup's ad control takes presses from here on.
void BuildAds(const AreaContext& area) {
    auto& ads = area.scene.CreateObject("AdManager").AddComponent<AdManager>();
    ads.offlineEarnings = area.scene.FindComponent<OfflineEarnings>();
    ads.revenueHandler = area.scene.FindComponent<RevenueHandler>();
    ads.bonusHandler = area.scene.FindComponent<BonusHandler>();
    ads.bannerAdUnit = area.content.ConfigText("bannerAdUnit", "");
    ads.rewardedAdUnit = area.content.ConfigText("rewardedAdUnit", "");

    if (auto* offlineAd = area.Find<Button>("OfflineAdButton")) {
        offlineAd->interactable = true;
        Scene& scene = area.scene;
        offlineAd->AddListener("AdManager.RequestRewardBasedVideo", [&scene] {
            if (auto* ads = Live<RewardedAds>(scene, "AdManager"))
                ads->RequestRewardBasedVideo(kOfflineReward);
        });
    }
}
