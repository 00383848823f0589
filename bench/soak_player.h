// A player of the game: a simple rule, the same for every run of a seed, played through the
// controls a finger presses. Each turn it first looks after its channel (closes the popups,
// withdraws the salary, publishes, buys upgrades, signs offers, swipes the feed), then taps the
// video in view until the turn is over, catching the flying bonuses that come by. Named
// controls are pressed through the script runner, as scripts press them; taps on the feed are
// taps at a screen point. The long run plays a loose player (a turn a minute, a pace drawn for
// each); the balance run an attentive one (a turn every half minute, five taps a second).
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/script_runner.h"

class Button;
class Upgrade;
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

    // How the player plays. Periods count turns.
    struct Rules {
        uint64_t turnFrames = kFramesPerMinute;
        uint64_t withdrawEvery = 5;
        // While a sponsor's multiplier waits for the next salary, the player lets it grow
        // this many turns before it withdraws.
        uint64_t withdrawEveryWithMultiplier = 5;
        uint64_t publishEvery = 10;
        uint64_t swipeEvery = 3;
        // Taps a second; 0 draws the pace of each turn (one idle turn in eight, else 1 to 5).
        int pace = 0;
        // Weighs what it buys: an upgrade or a video by the views a second it adds per dollar
        // (a tap row's gain counts at the pace, a second row's and a video's once per video),
        // a video of a type it has not published yet before anything else; and saves for the
        // best while it costs no more than savesSalaries salaries beyond the money in hand.
        // Otherwise it keeps the next video's price in hand, buys the cheapest upgrades and
        // publishes any open type at random.
        bool weighsValue = false;
        int savesSalaries = 0;
        // At most this many upgrades and offers in one visit of their panel.
        int buysPerVisit = 5;
    };
    // The long run's player: a turn a minute, withdrawing every five, publishing every ten.
    static Rules Loose() { return {}; }
    // A player who keeps at it: a turn every half minute, five taps a second, withdrawing and
    // shopping every turn.
    static Rules Attentive() {
        return {.turnFrames = kFramesPerMinute / 2,
                .withdrawEvery = 1,
                .withdrawEveryWithMultiplier = 4,
                .publishEvery = 1,
                .swipeEvery = 1000000,
                .pace = 5,
                .weighsValue = true,
                .savesSalaries = 4,
                .buysPerVisit = 30};
    }

    SoakPlayer(HeadlessBackend& backend, uint64_t seed, Rules rules = Loose());

    // Plays one turn, exactly rules.turnFrames frames. Returns "" or why the player cannot go
    // on (a control that is not there, a feed its taps never reach).
    std::string PlayTurn();

    const Tally& tally() const { return tally_; }
    // What the player bought since the last call, one entry a purchase ("Ring light 3",
    // "video 2", "deal Boltz Energy"), and forgets them.
    std::vector<std::string> TakePurchases() { return std::exchange(purchases_, {}); }

private:
    // Runs script lines; "" or the runner's error.
    std::string Run(const std::string& lines);
    // Each part of the minute's turn; "" or why it could not be done.
    // Takes what a popup that opened offers (a caught bonus) or closes it (the invitation to
    // other games).
    std::string ClosePopups();
    std::string Withdraw();
    std::string Publish();
    // Drags the list a control stands in, sideways, until a finger can touch the control;
    // "" or why not.
    std::string ScrollIntoView(const std::string& selector);
    std::string BuyUpgrades();
    std::string SignDeals();
    std::string Swipe();
    // Taps the video in view until the turn's frames are used up.
    std::string TapUntil(uint64_t endFrame);
    // The selector of the control, SELECTOR#K as the script runner counts controls that call
    // the operation, or "" when none is this one.
    std::string ControlSelector(const std::string& operation, const Button* button) const;
    // What the player spends on upgrades and offers now.
    float Spendable() const;
    // Views a second added per dollar, by an upgrade row or by the next video.
    float Value(const Upgrade& row) const;
    float VideoValue() const;
    // The best unlocked row: of all, or of those the player can pay for now.
    Upgrade* BestRow(bool payable) const;
    // A type the player's level opens that none of its videos has, or -1.
    int NewType() const;

    HeadlessBackend& backend_;
    std::ostringstream output_;  // what the runner prints (the player dumps nothing)
    ScriptRunner runner_;
    std::mt19937_64 random_;
    Rules rules_;
    Tally tally_;
    std::vector<std::string> purchases_;
    uint64_t turn_ = 0;
    float lastSalary_ = 0;  // what the last withdrawal paid
    bool swipingToOlder_ = true;
};
