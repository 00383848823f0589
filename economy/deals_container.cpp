#include "economy/deals_container.h"

#include <algorithm>
#include <cmath>

#include "economy/deal_object.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "state/language.h"
#include "state/number_notation.h"

namespace {

// No more offers than this on the panel at once.
constexpr size_t kMostDeals = 8;

}  // namespace

void DealsContainer::Start() {
    timeInSec = static_cast<float>(platform().random.Range(5, 10));
}

void DealsContainer::Update(float dt) {
    CheckTime(dt);
}

void DealsContainer::CheckTime(float dt) {
    if (timeInSec <= 0) {
        // The next offer is due whether or not this one finds room.
        timeInSec = static_cast<float>(platform().random.Range(120, 300));
        AddDeal();
        return;
    }
    if (timer_text) {
        timer_text->gameObject().SetActive(true);
        ShowSeconds(std::nearbyint(timeInSec));
    }
    timeInSec -= dt;
}

void DealsContainer::ShowSeconds(float seconds) {
    // The text changes once a second; it is written over in place, so counting down makes no
    // new strings.
    if (seconds == shownSeconds_ && !timer_text->text.empty()) return;
    shownSeconds_ = seconds;
    std::string& text = timer_text->text;
    text.assign(InLanguage(timer, Language(platform().prefs)));
    text += GeneralNumber(seconds);
    text += 's';
}

void DealsContainer::AddDeal() {
    if (listOfDeals.size() >= kMostDeals || deals.empty() || !dealPrefab) return;
    const Deal& offer =
        deals[static_cast<size_t>(platform().random.Range(0, static_cast<int>(deals.size())))];
    GameObject& row = scene().Instantiate(dealPrefab, "Deal", Content);
    auto* made = row.GetComponent<DealObject>();
    if (!made) {
        scene().Destroy(row);
        return;
    }
    made->type = offer.type;
    made->deal = offer.deal;
    made->name = offer.name;
    made->logo_s = offer.logo;
    listOfDeals.push_back(made);
    made->SetDeal();
    if (Notification) Notification->gameObject().SetActive(true);
}

void DealsContainer::DeleteFromList(DealObject* d) {
    listOfDeals.erase(std::remove(listOfDeals.begin(), listOfDeals.end(), d), listOfDeals.end());
}
