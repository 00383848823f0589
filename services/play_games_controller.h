// Signs the player in to the game services once per scene load and posts the follower count to
// the leaderboard: after a successful sign-in and whenever the player opens the leaderboard,
// never while the player has 10 followers or fewer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/scene.h"
#include "platform/game_services.h"
#include "services/gpgs_ids.h"

class SaveScript;

class PlayGamesController : public Component {
public:
    std::string_view Kind() const override { return "PlayGamesController"; }

    void Awake() override;
    // Takes the game state from "GameManager", then signs in.
    void Start() override;
    void OnDestroy() override;

    // Sets the client up, activates it and signs the player in; a success posts the score.
    void AuthenticateUser();
    // Reports the score to the leaderboard; the answer is logged.
    void PostToLeaderboard(int64_t newScore);
    // Opens the leaderboard screen, then posts the follower count.
    void ShowLeaderboardUI();

    // The follower count as the leaderboard takes it: rounded, halves to the even neighbour.
    static int64_t Score(float followers);

    GPGSIds ids;
    SaveScript* GameManager = nullptr;

private:
    void PostFollowers();

    // The answer to every report, made once; it holds only the log, which outlives the scene.
    GameServices::Done reported_;
    // Cleared when the component goes, so a sign-in answered after a scene reload does nothing.
    std::shared_ptr<PlayGamesController*> self_;
};
