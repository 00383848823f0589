/*
 * Plays out or cuts short the rewarded video through the ad service's own calls, and reports that
 * service's state as JSON. Both actions answer with an empty string when done, otherwise with the
 * reason.
 */
#include "platform/headless/ad_controls.h"

#include <cmath>

std::string WatchToEnd(HouseAds& ads, const std::function<void()>& step) {
    if (!ads.showing()) return "no rewarded video is showing";
    // The countdown in frames, and some to spare.
    const int most = static_cast<int>(std::ceil(ads.secondsLeft() * 60)) + 10;
    // With 5 seconds left the limit is 310 steps, so a step that never advances the video still
    // ends the loop and is reported as a failure.
    for (int i = 0; i < most && ads.showing(); ++i)
        step();
    return ads.showing() ? "the video did not end" : "";
}

std::string CloseEarly(HouseAds& ads) {
    if (!ads.showing()) return "no rewarded video is showing";
    ads.Close();
    return {};
}

DumpSection AdsDumpSection(const HouseAds& ads) {
    // Holds the service by reference: each dump reads its state at that moment, and the service
    // must outlive the section.
    return {"ads", [&ads] {
                nlohmann::json attached = nlohmann::json::array();
                for (const RewardHandler& handler : ads.handlers())
                    attached.push_back(handler.operation);
                return nlohmann::json{{"loaded", ads.IsLoaded()},
                                      {"loading", ads.loading()},
                                      {"showing", ads.showing()},
                                      {"secondsLeft", ads.secondsLeft()},
                                      {"attached", attached},
                                      {"rewardedUnit", ads.rewardedUnit()},
                                      {"rewardsRaised", ads.rewardsRaised()},
                                      {"banners", ads.banners()},
                                      {"bannerUnit", ads.bannerUnit()},
                                      {"bannerShown", ads.bannerShown()}};
            }};
}
