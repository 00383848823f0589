#include "state/play_statistics.h"

#include <algorithm>
#include <chrono>

#include "platform/prefs.h"

namespace {

struct StoredCount {
    const char* key;
    float PlayStatistics::*field;
};

// The float counts under their keys; the taps are a whole number of their own.
constexpr StoredCount kCounts[] = {
    {"statsEarnedSalary", &PlayStatistics::earnedSalary},
    {"statsEarnedBonuses", &PlayStatistics::earnedBonuses},
    {"statsEarnedAds", &PlayStatistics::earnedAds},
    {"statsEarnedGifts", &PlayStatistics::earnedGifts},
    {"statsSpentUpgrades", &PlayStatistics::spentUpgrades},
    {"statsSpentVideos", &PlayStatistics::spentVideos},
    {"statsSpentDeals", &PlayStatistics::spentDeals},
    {"statsSecondsPlayed", &PlayStatistics::secondsPlayed},
    {"statsSecondsAway", &PlayStatistics::secondsAway},
};
constexpr const char* kTaps = "statsTaps";

// A count a hand-edited or damaged store makes negative or not a number starts again from 0.
float Count(float stored) {
    return stored >= 0 ? stored : 0;
}

}  // namespace

void PlayStatistics::Load(const Prefs& prefs) {
    taps = std::max(prefs.GetInt(kTaps, 0), 0);
    for (const auto& count : kCounts)
        this->*count.field = Count(prefs.GetFloat(count.key, 0));
}

void PlayStatistics::Store(Prefs& prefs) const {
    prefs.SetInt(kTaps, taps);
    for (const auto& count : kCounts)
        prefs.SetFloat(count.key, std::min(this->*count.field, 3.0e38f));
}

void PlayStatistics::CountPlayUntil(const WallTime& now, float longestStretch) {
    const float stretch = std::chrono::duration<float>(now.utc - playMark_.utc).count();
    if (stretch > 0) secondsPlayed += std::min(stretch, longestStretch);
    playMark_ = now;
}
