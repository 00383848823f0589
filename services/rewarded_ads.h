// What the popups' ad controls ask of the ad component on "AdManager": a rewarded video that pays
// one reward kind. The ad component pays through the popup's own AfterAD; the popup never waits
// for it and stays open meanwhile. While the scene has no ad component the controls do nothing.
#pragma once

#include "platform/core/scene.h"

// The reward kinds a rewarded video is requested with.
enum RewardKind : int { kOfflineReward = 0, kRevenueReward = 1, kBonusReward = 2 };

class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    // Shows a rewarded video that pays this reward kind, or starts loading one.
    virtual void RequestRewardBasedVideo(int whichReward) = 0;
};

// Asks the scene's ad component for a rewarded video of this kind; nothing while it is absent.
inline void RequestRewardedVideo(const Scene& scene, int whichReward) {
    GameObject* object = scene.Find("AdManager");
    if (auto* ads = object ? object->GetComponent<RewardedAds>() : nullptr)
        ads->RequestRewardBasedVideo(whichReward);
}
