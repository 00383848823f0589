// Our own advertising service, the same on every backend: it advertises the game itself. A
// load finishes after a short delay of scene time; a rewarded video is a full-screen overlay
// with a countdown and a close control, and only a video that ran to its end raises the reward
// notice (on the frame loop, when the service is pumped). The banner is a strip across the
// foot of the screen once it has loaded. The overlay and the strip are scene objects of their
// own, kept across scene loads and drawn above everything else.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

class GameObject;
class Scene;
class Text;

class HouseAds final : public Ads, public RewardBasedVideoAd {
public:
    explicit HouseAds(Scene& scene);
    ~HouseAds() override;

    void Initialize(std::function<void()> done) override;
    RewardBasedVideoAd& RewardBasedVideo() override { return *this; }
    BannerView& CreateBanner(const std::string& adUnitId, AdSize size,
                             AdPosition position) override;
    // Finishes due loads, counts the shown video down and raises the reward at its end.
    void Pump() override;

    bool IsLoaded() const override { return loaded_; }
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    void AttachRewarded(RewardHandler handler) override;
    void DetachRewarded(const RewardHandler& handler) override;
    void Show() override;

    // The overlay's close control: the video ends before its time and pays nothing.
    void Close();

    bool loading() const { return loadEndsAt_ >= 0; }
    bool showing() const { return showEndsAt_ >= 0; }
    // Seconds until the shown video has run to its end; 0 when none is shown.
    float secondsLeft() const;
    const std::vector<RewardHandler>& handlers() const { return handlers_; }
    // The unit of the last rewarded load asked for.
    const std::string& rewardedUnit() const { return rewardedUnit_; }
    // Banners made, the unit of the newest, and whether the strip is up.
    size_t banners() const { return banners_.size(); }
    std::string bannerUnit() const;
    bool bannerShown() const;
    // Reward notices raised so far.
    int rewardsRaised() const { return rewardsRaised_; }

    // How long a load takes and a video runs, in seconds of scene time.
    float loadSeconds = 1.5f;
    float videoSeconds = 5;
    // What the notice says was earned (the game pays by its own rule).
    AdReward reward{"house", 1};

private:
    class Banner;
    void BuildOverlay();
    void BuildBannerStrip();
    // A text of the overlay or the strip that shows the scene's word for the key.
    void Worded(Text& text, std::string key, std::string english);
    void ApplyWords();
    // The countdown and the played part of the track.
    void ShowProgress();
    void EndShow();

    Scene& scene_;
    bool loaded_ = false;
    double loadEndsAt_ = -1;  // scene time; -1 while nothing loads
    double showEndsAt_ = -1;
    std::string rewardedUnit_;
    std::vector<RewardHandler> handlers_;
    std::vector<std::function<void()>> initialized_;
    std::vector<std::unique_ptr<Banner>> banners_;
    int rewardsRaised_ = 0;
    GameObject* overlay_ = nullptr;
    Text* countdown_ = nullptr;
    GameObject* played_ = nullptr;
    GameObject* strip_ = nullptr;
    struct WordedText {
        Text* text;
        std::string key;
        std::string english;
    };
    std::vector<WordedText> worded_;
    uint64_t wordsFrom_ = 0;  // the object whose words are shown
};
