// The one component that talks to the advertising service, on "AdManager": a banner at the foot
// of the screen for the whole run, and rewarded videos that the popups and the upgrade rows ask
// for. A video pays through exactly one operation of the game: the one of the most recent show,
// chosen by the reward kind (offline popup, revenue popup, bonus popup) or by the upgrade path.
// What the service reports as the reward's type and amount is ignored; the game decides.
//
// The first request after a start, or after a video has been shown, finds nothing loaded: it
// starts a load and pays nothing, and the player asks again once the load has finished.
#pragma once

#include <string>
#include <vector>

#include "economy/upgrade.h"
#include "platform/ads.h"
#include "platform/core/scene.h"
#include "services/rewarded_ads.h"

class BonusHandler;
class OfflineEarnings;
class RevenueHandler;

class AdManager : public Component, public RewardedAds, public UpgradeAds {
public:
    std::string_view Kind() const override { return "AdManager"; }
    std::vector<Field> PublicFields() override;

    // Starts the service, takes its rewarded-video object and puts up the banner.
    void Start() override;
    // Leaves the reward notice: a notice after the scene is gone reaches no one.
    void OnDestroy() override;

    // Shows a rewarded video that pays this reward kind, or starts loading one.
    void RequestRewardBasedVideo(int whichReward) override;
    // Shows a rewarded video that pays a free level of the row, or starts loading one.
    void RequestRewardBasedVideoForUpgrade(Upgrade* row) override;

    // The reward handlers; sender and reward are ignored.
    void HandleRewardBasedVideoRewarded1(const void* sender, const AdReward& args);
    void HandleRewardBasedVideoRewarded2(const void* sender, const AdReward& args);
    void HandleRewardBasedVideoRewarded3(const void* sender, const AdReward& args);
    void HandleRewardBasedVideoRewarded4(const void* sender, const AdReward& args);

    RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the service's one rewarded video
    BannerView* bannerView = nullptr;
    // ---- set in the scene ----
    OfflineEarnings* offlineEarnings = nullptr;  // pays reward kind 0
    RevenueHandler* revenueHandler = nullptr;    // pays reward kind 1
    BonusHandler* bonusHandler = nullptr;        // pays reward kind 2
    std::string bannerAdUnit;                    // account/ten-digit unit
    std::string rewardedAdUnit;                  // every rewarded request, of every kind
    // The row of the last upgrade request; never cleared.
    Upgrade* pickedUpgrade = nullptr;

private:
    using Handler = void (AdManager::*)(const void*, const AdReward&);

    void showAd(RewardBasedVideoAd& video, int whichReward);
    void showAd2(RewardBasedVideoAd& video);
    void RequestBanner();
    void LoadRewardBasedVideo();
    // Leaves only this handler of ours on the reward notice.
    void AttachOnly(Handler handler);
    RewardHandler HandlerFor(Handler handler);
};
