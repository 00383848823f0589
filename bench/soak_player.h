// The player of the long run: a simple rule, the same for every run of a seed, played through
// the controls a finger presses. Each game minute it first looks after its channel (closes the
// popups, withdraws the salary, publishes, buys upgrades, signs offers, swipes the feed),
// then taps the video in view at a pace drawn for the minute, catching the flying bonuses that
// come by. Named controls are pressed through the script runner, as scripts press them; taps
// on the feed are taps at a screen point.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "app/script_runner.h"

class Button;
class HeadlessBackend;

class SoakPlayer {
public:
    // What the player has done, counted by what the game shows for it (a level gained, a video
    // on the feed, money paid), not by the presses.
    struct Tally {
        uint64_t taps = 0;  // taps that landed on the video in view
        uint64_t videosPublished = 0;
        uint64_t upgradesBought = 0;
        uint64_t dealsSigned = 0;
        uint64_t withdrawals = 0;  // salaries paid, at once or through the revenue popup
        uint64_t bonusesCaught = 0;
        uint64_t swipes = 0;  // moves of the feed to another video
    };

    // The frames of one game minute at 60 frames a second.
    static constexpr uint64_t kFramesPerMinute = 3600;

    SoakPlayer(HeadlessBackend& backend, uint64_t seed);

    // Plays one game minute, exactly kFramesPerMinute frames. Returns "" or why the player
    // cannot go on (a control that is not there, a feed its taps never reach).
    std::string PlayMinute();

    const Tally& tally() const { return tally_; }

private:
    // Runs script lines; "" or the runner's error.
    std::string Run(const std::string& lines);
    // Each part of the minute's turn; "" or why it could not be done.
    // Takes what a popup that opened offers (a caught bonus) or closes it (the invitation to
    // other games).
    std::string ClosePopups();
    std::string Withdraw();
    std::string Publish();
    std::string BuyUpgrades();
    std::string SignDeals();
    std::string Swipe();
    // Taps the video in view until the minute's frames are used up.
    std::string TapUntil(uint64_t endFrame);
    // The selector of the control, SELECTOR#K as the script runner counts controls that call
    // the operation, or "" when none is this one.
    std::string ControlSelector(const std::string& operation, const Button* button) const;

    HeadlessBackend& backend_;
    std::ostringstream output_;  // what the runner prints (the player dumps nothing)
    ScriptRunner runner_;
    std::mt19937_64 random_;
    Tally tally_;
    uint64_t minute_ = 0;
    bool swipingToOlder_ = true;
};
