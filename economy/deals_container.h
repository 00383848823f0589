// The sponsor offers of the deals panel. On a random timer a new offer is drawn from the
// catalogue and added as a row (at most eight at a time), with the badge of the deals button
// raised; the row goes away once the player signs it. Offers are not kept: every start of the
// scene begins with an empty list and a first offer a few seconds away.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class DealObject;
class Image;
class Text;

// One offer of the catalogue.
struct Deal {
    // What signing gives.
    enum class Type : int {
        FollowerEveryClick = 0,  // every tap on a video adds `deal` followers, for 30 seconds
        WithdrawMultiplier = 1,  // the next salary is multiplied by `deal`
        AmountOfFollowers = 2,   // `deal` followers at once
    };

    Type type = Type::FollowerEveryClick;
    float deal = 0;                 // the amount of the benefit
    std::vector<std::string> name;  // the sponsor, per language
    std::string logo;               // the sponsor's logo picture
};

class DealsContainer : public Component {
public:
    std::string_view Kind() const override { return "DealsContainer"; }

    // The first offer comes 5 to 9 seconds after the start.
    void Start() override;
    void Update(float dt) override;

    // Takes a signed row off the list.
    void DeleteFromList(DealObject* d);

    // ---- public fields ----
    std::vector<Deal> deals;               // the catalogue; at least one entry
    std::vector<DealObject*> listOfDeals;  // the rows on the panel, oldest first

    // ---- set in the scene ----
    GameObject* Content = nullptr;   // the list's content area
    Prefab dealPrefab;               // an offer row
    Image* Notification = nullptr;   // the badge of the deals button
    Text* timer_text = nullptr;      // the countdown to the next offer
    std::vector<std::string> timer;  // the countdown's prefix, per language

private:
    // Counts down to the next offer; at zero restarts the timer and adds one.
    void CheckTime(float dt);
    // Adds one offer drawn from the catalogue, unless the panel is full.
    void AddDeal();
    // The countdown's text for this many whole seconds.
    void ShowSeconds(float seconds);

    float timeInSec = 0;
    float shownSeconds_ = -1;
};
