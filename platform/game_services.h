// Game services: the player's sign-in and the leaderboard the follower count is posted to.
// Like every asynchronous facility it is a service: what the caller asks is answered from a
// later Pump, on the frame loop, never from the asking call itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/service.h"

// How the client is set up before it is made the active one.
struct GameServicesConfig {
    bool requestIdToken = false;
};

class GameServices : public Service {
public:
    // Success or failure of one request. It may come after its asker is gone, so it must hold
    // only what it owns.
    using Done = std::function<void(bool success)>;

    // Sets the client up and makes it the one the game talks to; once per scene load.
    virtual void Activate(const GameServicesConfig& config) = 0;
    // Signs the local player in; done comes later, once.
    virtual void Authenticate(Done done) = 0;
    // Reports a score to the leaderboard; done comes later, once. How the board ranks it is the
    // service's.
    virtual void ReportScore(int64_t score, const std::string& leaderboard, Done done) = 0;
    // Opens the service's screen of the leaderboard; returns at once.
    virtual void ShowLeaderboardUI(const std::string& leaderboard) = 0;
};
