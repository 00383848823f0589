/*
 * Turns a reward request into a shown video, and that video's reward notice into one payout. With
 * a video loaded, a request swaps the attached listener and then shows; otherwise it only starts a
 * load. Both request paths share the service object taken in Start, so before that they show and
 * load nothing. kHandlers lists every listener this component attaches, and detaching walks that
 * table.
 */
#include "services/ad_manager.h"

#include <array>
#include <utility>

#include "economy/bonus_handler.h"
#include "economy/offline_earnings.h"
#include "economy/revenue_handler.h"
#include "platform/platform.h"

namespace {

// The member-pointer type is written out because the class's Handler alias is private and out of
// reach here.
struct NamedHandler {
    void (AdManager::*handler)(const void*, const AdReward&);
    const char* operation;
};

// In the order they leave the notice before a show: the upgrade's first.
constexpr std::array<NamedHandler, 4> kHandlers{{
    {&AdManager::HandleRewardBasedVideoRewarded4, "AdManager.HandleRewardBasedVideoRewarded4"},
    {&AdManager::HandleRewardBasedVideoRewarded1, "AdManager.HandleRewardBasedVideoRewarded1"},
    {&AdManager::HandleRewardBasedVideoRewarded2, "AdManager.HandleRewardBasedVideoRewarded2"},
    {&AdManager::HandleRewardBasedVideoRewarded3, "AdManager.HandleRewardBasedVideoRewarded3"},
}};

}  // namespace

std::vector<Field> AdManager::PublicFields() {
    return {{"bannerAdUnit", &bannerAdUnit}, {"rewardedAdUnit", &rewardedAdUnit}};
}

void AdManager::Start() {
    Ads& ads = platform().ads;
    ads.Initialize([] {});
    rewardBasedVideo = &ads.RewardBasedVideo();
    // The offline-earnings component outlives scene loads: after a reload the live one pays.
    if (OfflineEarnings::Instance) offlineEarnings = OfflineEarnings::Instance;
    RequestBanner();
}

void AdManager::OnDestroy() {
    // Null when Start never ran, so nothing was attached. Otherwise every handler must go, since
    // each listener captures this.
    if (!rewardBasedVideo) return;
    for (const NamedHandler& named : kHandlers)
        rewardBasedVideo->DetachRewarded(HandlerFor(named.handler));
}

// The kind is not kept across a load: a request for 0 that only loads, then one for 2 once loaded,
// shows one video and pays the bonus.
void AdManager::RequestRewardBasedVideo(int whichReward) {
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->IsLoaded()) {
        showAd(*rewardBasedVideo, whichReward);
        return;
    }
    LoadRewardBasedVideo();
}

void AdManager::RequestRewardBasedVideoForUpgrade(Upgrade* row) {
    // Stored ahead of the checks; HandleRewardBasedVideoRewarded4 reads it when the reward
    // arrives, not when the video is shown.
    pickedUpgrade = row;
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->IsLoaded()) {
        showAd2(*rewardBasedVideo);
        return;
    }
    LoadRewardBasedVideo();
}

void AdManager::showAd(RewardBasedVideoAd& video, int whichReward) {
    if (!video.IsLoaded()) {
        RequestRewardBasedVideo(whichReward);
        return;
    }
    Handler picked = nullptr;
    switch (whichReward) {
        case kOfflineReward:
            picked = &AdManager::HandleRewardBasedVideoRewarded1;
            break;
        case kRevenueReward:
            picked = &AdManager::HandleRewardBasedVideoRewarded2;
            break;
        case kBonusReward:
            picked = &AdManager::HandleRewardBasedVideoRewarded3;
            break;
        default:
            return;  // no receiver: nothing is shown and the listener stays as it was
    }
    // Must precede Show, so that this show's reward finds the new listener and not the previous
    // one.
    AttachOnly(picked);
    video.Show();
}

void AdManager::showAd2(RewardBasedVideoAd& video) {
    if (video.IsLoaded()) {
        AttachOnly(&AdManager::HandleRewardBasedVideoRewarded4);
        video.Show();
    } else if (pickedUpgrade) {
        RequestRewardBasedVideoForUpgrade(pickedUpgrade);
    }
}

void AdManager::RequestBanner() {
    bannerView = &platform().ads.CreateBanner(bannerAdUnit, AdSize::Banner, AdPosition::Bottom);
    bannerView->LoadAd(AdRequest{});
}

void AdManager::LoadRewardBasedVideo() {
    rewardBasedVideo->LoadAd(AdRequest{}, rewardedAdUnit);
}

// Needs rewardBasedVideo set; both show paths start behind a null check. Detaching all four first
// keeps repeated shows from piling up listeners.
void AdManager::AttachOnly(Handler handler) {
    for (const NamedHandler& named : kHandlers)
        rewardBasedVideo->DetachRewarded(HandlerFor(named.handler));
    rewardBasedVideo->AttachRewarded(HandlerFor(handler));
}

// A handler that is not in kHandlers yields an empty RewardHandler, so a new one needs a table
// entry before it can be attached or detached.
RewardHandler AdManager::HandlerFor(Handler handler) {
    for (const NamedHandler& named : kHandlers)
        if (named.handler == handler)
            return {this, named.operation,
                    [this, handler](const void* sender, const AdReward& reward) {
                        (this->*handler)(sender, reward);
                    }};
    return {};
}

void AdManager::HandleRewardBasedVideoRewarded1(const void*, const AdReward&) {
    if (offlineEarnings) offlineEarnings->AfterAD();
}

void AdManager::HandleRewardBasedVideoRewarded2(const void*, const AdReward&) {
    if (revenueHandler) revenueHandler->AfterAD();
}

void AdManager::HandleRewardBasedVideoRewarded3(const void*, const AdReward&) {
    if (bonusHandler) bonusHandler->AfterAD();
}

void AdManager::HandleRewardBasedVideoRewarded4(const void*, const AdReward&) {
    if (pickedUpgrade) pickedUpgrade->WatchReward();
}
