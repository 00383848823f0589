// Our own game services, for a machine without the phone's: the player signs in locally, and
// every score reported is kept in "leaderboard.json" in the data folder. The leaderboard screen
// is an overlay listing the player's posted scores, best first. Tests and scripts switch the
// answers to failures to see what the game does then.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/game_services.h"

class Clock;
class Files;
class JsonFile;
class Log;
class Scene;

class LocalGameServices final : public GameServices {
public:
    struct PostedScore {
        std::string leaderboard;
        int64_t score = 0;
        WallTime at;
    };
    // The scores of earlier runs are read from the data folder.
    LocalGameServices(Files& files, const Clock& clock, Log& log);
    // The scene its screen is shown in.
    void SetScene(Scene* scene) { scene_ = scene; }

    void Activate(const GameServicesConfig& config) override;
    void Authenticate(Done done) override;
    void ReportScore(int64_t score, const std::string& leaderboard, Done done) override;
    void ShowLeaderboardUI(const std::string& leaderboard) override;
    void Pump() override;

    // Every score posted, oldest first, as kept in the data folder.
    const std::vector<PostedScore>& scores() const { return scores_; }
    bool signedIn() const { return signedIn_; }
    // The leaderboard whose screen is open, or empty.
    const std::string& shownLeaderboard() const { return shown_; }

    // What the service answers from now on (a test's or a script's control).
    bool signInSucceeds = true;
    bool reportsSucceed = true;

    // The most scores the file keeps; the oldest go first.
    static constexpr size_t kMaxScores = 500;

private:
    std::string Path() const;
    void Load();
    JsonFile File() const;
    bool Store();
    void Answer(Done done, bool success) { answers_.emplace_back(std::move(done), success); }
    void RefreshScreen();

    Files& files_;
    const Clock& clock_;
    Log& log_;
    Scene* scene_ = nullptr;
    bool active_ = false;
    bool signedIn_ = false;
    std::string shown_;
    std::vector<PostedScore> scores_;
    std::vector<std::pair<Done, bool>> answers_;  // answered at the next pump
};
