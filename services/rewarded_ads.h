// What the popups' ad controls ask of the ad component on "AdManager": a rewarded video that pays
// one reward kind. The ad component pays through the popup's own AfterAD; the popup never waits
// for it and stays open meanwhile. While the scene has no ad component the controls do nothing.
#pragma once

// The reward kinds a rewarded video is requested with.
enum RewardKind : int { kOfflineReward = 0, kRevenueReward = 1, kBonusReward = 2 };

class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    // Shows a rewarded video that pays this reward kind, or starts loading one.
    virtual void RequestRewardBasedVideo(int whichReward) = 0;
};
