// The channel's life in numbers, for the statistics panel: what only the moment it happens can
// count (taps, money by where it came from and where it went, time played and away). The
// totals the videos and the game state already hold (views, likes, comments, shares,
// followers, the best video) are read from them when the panel opens, so nothing is counted
// twice and nothing here runs once a frame. The counts are kept in the preference store under
// keys of their own, written with every save.
#pragma once

#include <cstdint>

#include "platform/clock.h"

class Prefs;

struct PlayStatistics {
    int32_t taps = 0;
    float earnedSalary = 0;
    float earnedBonuses = 0;
    float earnedAds = 0;  // what watching an ad added on top of a salary or a bonus
    float earnedGifts = 0;
    float spentUpgrades = 0;
    float spentVideos = 0;
    float spentDeals = 0;
    float secondsPlayed = 0;
    float secondsAway = 0;

    void Load(const Prefs& prefs);
    void Store(Prefs& prefs) const;

    // Counts the play since the last call (or since playStartedAt) up to now. A gap longer
    // than longestStretch, a device asleep or a clock put forward, counts as that long only; a
    // clock put back counts nothing.
    void CountPlayUntil(const WallTime& now, float longestStretch);
    void StartPlayAt(const WallTime& now) { playMark_ = now; }

    void CountTap() {
        if (taps < INT32_MAX) ++taps;
    }

private:
    WallTime playMark_;
};
