#include "services/play_games_controller.h"

#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/platform.h"
#include "state/save_script.h"

void PlayGamesController::Awake() {
    self_ = std::make_shared<PlayGamesController*>(this);
    Log& log = platform().log;
    reported_ = [&log](bool success) {
        log.Line(success ? "rekord dodatny" : "rekord nie dodany");
    };
}

void PlayGamesController::Start() {
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    AuthenticateUser();
}

void PlayGamesController::OnDestroy() {
    *self_ = nullptr;
}

int64_t PlayGamesController::Score(float followers) {
    // nearbyint rounds in the default mode: a half goes to the even neighbour. Nothing bounds
    // the follower count, so a count past the score's range posts the largest score.
    const double rounded = std::nearbyint(static_cast<double>(followers));
    constexpr double kTop = 9.2e18;  // below the largest 64-bit integer, exactly a double
    if (!(rounded < kTop)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(rounded);
}

void PlayGamesController::AuthenticateUser() {
    GameServices& services = platform().gameServices;
    services.Activate({.requestIdToken = true});
    services.Authenticate([self = self_](bool success) {
        if (success && *self) (*self)->PostFollowers();
    });
}

void PlayGamesController::PostToLeaderboard(int64_t newScore) {
    platform().gameServices.ReportScore(newScore, ids.leaderboard_for_you_page, reported_);
}

void PlayGamesController::ShowLeaderboardUI() {
    platform().gameServices.ShowLeaderboardUI(ids.leaderboard_for_you_page);
    PostFollowers();
}

void PlayGamesController::PostFollowers() {
    if (GameManager && GameManager->followers > 10)
        PostToLeaderboard(Score(GameManager->followers));
}
