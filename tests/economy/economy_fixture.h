// Helpers for the economy's tests on the real scene: videos with unwithdrawn views, the next
// draw of the random source, and the components of the economy's areas.
#pragma once

#include <string>
#include <vector>

#include "platform/random.h"
#include "services/rewarded_ads.h"
#include "shell/popup.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace economy_test {

// Publishes a video with these unwithdrawn views and makes sure a card shows it, as the feed
// does for every video.
inline Video& VideoWithViews(GameHarness& game, float views) {
    SaveScript& s = game.state();
    s.CreateVideo(0, 0, 0, 0, views, "test", views);
    Video& record = s.videos.back();
    for (const VideoObject* card : game.scene().FindComponents<VideoObject>())
        if (card->v == &record) return record;
    auto& card = game.scene().CreateObject("Video").AddComponent<VideoObject>();
    card.VideoNum = static_cast<int>(s.videos.size() - 1);
    card.v = &record;
    return record;
}

// Seeds the random source so that its next whole number below `top` is `value`.
inline void NextDrawIs(GameHarness& game, int value, int top) {
    for (uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.Range(0, top) == value) {
            game.engine().random.Seed(seed);
            return;
        }
    }
}

template <typename T>
T& On(GameHarness& game, const std::string& name) {
    GameObject* object = game.scene().Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << "no " << name;
    return *component;
}

inline bool IsOpen(GameHarness& game, const std::string& popup) {
    return On<Popup>(game, popup).IsOpen();
}

// Takes the game's own ad component out of the scene (for the stand-ins below), a frame later.
inline void WithoutAdComponent(GameHarness& game) {
    if (GameObject* ads = game.scene().Find("AdManager")) game.scene().Destroy(*ads);
    game.Step(1);
}

// Stands in for the ad component: records the reward kinds asked for.
class RecordingAds : public Component, public RewardedAds {
public:
    std::string_view Kind() const override { return "RecordingAds"; }
    void RequestRewardBasedVideo(int whichReward) override { asked.push_back(whichReward); }
    std::vector<int> asked;
};

}  // namespace economy_test
