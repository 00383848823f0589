// The mobile advertising service: one banner at the foot of the screen and rewarded videos on
// request. A load starts at once and finishes later; a rewarded video, once shown, raises its
// reward notice only if the player watched it to the end. The service is pumped by the frame
// loop, and everything it reports (a finished load, the reward notice) happens there.
#pragma once

#include <functional>
#include <string>

#include "platform/service.h"

// What a load asks for; the game asks for nothing in particular.
struct AdRequest {};

// What the service says was earned. The game decides its rewards itself and ignores this.
struct AdReward {
    std::string type;
    double amount = 0;
};

// A listener of the reward notice. Two handlers are the same when they name the same operation
// of the same owner, so detaching by a fresh copy works.
struct RewardHandler {
    const void* owner = nullptr;
    std::string operation;  // "AdManager.HandleRewardBasedVideoRewarded1"
    std::function<void(const void* sender, const AdReward& reward)> call;

    bool operator==(const RewardHandler& other) const {
        return owner == other.owner && operation == other.operation;
    }
};

// The one rewarded-video object of the process.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    // True once a load has finished, until the video has been shown.
    virtual bool IsLoaded() const = 0;
    // Starts a load and returns at once; its end is not reported.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    // Adds a listener of the reward notice.
    virtual void AttachRewarded(RewardHandler handler) = 0;
    // Removes a listener; one that is not attached is no matter.
    virtual void DetachRewarded(const RewardHandler& handler) = 0;
    // Shows the loaded video; the reward notice comes later, if it is earned.
    virtual void Show() = 0;
};

enum class AdSize { Banner };  // the service's standard banner
enum class AdPosition { Bottom };

// The height of the standard banner on the virtual screen: the game keeps it free of controls.
constexpr float kStandardBannerHeight = 120;

// A banner; the service shows it once it has loaded and keeps it for the run.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Starts loading the banner's ad.
    virtual void LoadAd(const AdRequest& request) = 0;
};

class Ads : public Service {
public:
    // Starts the service; done is called on the frame loop when it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // The process's one rewarded-video object.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    // A new banner of this unit, size and place; the service owns it for the whole run.
    virtual BannerView& CreateBanner(const std::string& adUnitId, AdSize size,
                                     AdPosition position) = 0;
};
