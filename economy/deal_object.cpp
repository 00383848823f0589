/*
 * Prices an offer, shows it and, once it is signed, takes the money and applies one of three
 * benefits. SetDeal draws the cost and fills the texts, Update keeps the button in step with the
 * player's money, and SignDeal charges before DealBenefits applies the type and removes the offer.
 * The money, followers and multiplier belong to the GameManager that Awake finds; without it,
 * pricing and signing do nothing.
 */
#include "economy/deal_object.h"

#include <cmath>

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/celebration.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "state/touch_effect.h"
#include "videos/video_object.h"

namespace {

// While the gains are small an offer is priced as if they summed to this.
constexpr float kLeastPriceBase = 500;

}  // namespace

std::vector<Field> DealObject::PublicFields() {
    return {{"type", EnumFieldOf(type)}, {"deal", &deal}, {"cost", &cost}, {"logo_s", &logo_s}};
}

void DealObject::Awake() {
    GameObject* manager = scene().Find("GameManager");
    // SetDeal needs this pointer, so it must come after Awake; earlier, it returns with the cost
    // and texts untouched.
    GameManager = manager ? manager->GetComponent<SaveScript>() : nullptr;
}

void DealObject::Update(float) {
    // Having exactly the cost is enough, as in SignDeal, which turns away only money below it.
    if (b && GameManager) b->interactable = GameManager->money >= cost;
}

void DealObject::SetDeal() {
    if (!GameManager) return;
    // Between 0.225 and 0.675 times the gains, in single precision: 113 to 338 on the least
    // base (the lowest draw makes 112.50001, which rounds up).
    const float r = platform().random.Range(0.00015f, 0.00045f);
    const float gains = GameManager->clickPower + GameManager->clickPowerPerSec;
    const float base = gains > kLeastPriceBase ? gains : kLeastPriceBase;
    // Gains of 300 are priced as 500. Gains of 2000 with a draw of 0.0003 give 900. The result is
    // a whole number and stays in cost, so the price does not follow the gains as they grow.
    cost = std::nearbyint(r * base * 1500.f);
    const int language = Language(platform().prefs);
    if (costText) costText->text = "$" + GeneralNumber(cost);
    if (nameText) nameText->text = InLanguage(name, language);
    if (descriptionText) descriptionText->text = description(language);
    if (logo) logo->sprite = logo_s;
    if (mask) mask->sprite = logo_s;
}

std::string DealObject::description(int language) const {
    const std::string amount = GeneralNumber(deal);
    switch (language) {
        case 0:
            switch (type) {
                case Deal::Type::FollowerEveryClick:
                    return "You earn " + amount + " followers every click for 30 seconds";
                case Deal::Type::WithdrawMultiplier:
                    return "Your next salary would be multiplied by " + amount;
                case Deal::Type::AmountOfFollowers:
                    return "You will get +" + amount + " new followers";
            }
            break;
        case 1:
            switch (type) {
                case Deal::Type::FollowerEveryClick:
                    return "Dostajesz " + amount + " followersów co kliknięcie przez 30 sekund";
                case Deal::Type::WithdrawMultiplier:
                    return "Twoja wypłata zostanie pomnożona razy " + amount;
                case Deal::Type::AmountOfFollowers:
                    return "Dostajesz " + amount + " nowych followersów";
            }
            break;
    }
    // Reached for a language other than 0 and 1, which gives an empty description.
    return {};
}

void DealObject::SignDeal() {
    // Checked again at the press, because the button's state dates from the last Update and the
    // money may have been spent since.
    if (!GameManager || GameManager->money < cost) return;
    GameManager->money -= cost;
    GameManager->statistics.spentDeals += cost;
    // The calls below still read scene(), prefabParticle, deal and type after this one has passed
    // the offer to Destroy, so they rely on the object lasting until SignDeal returns.
    DealBenefits();
    PlayEffectAtTouch(scene(), prefabParticle);
    Celebrate(scene(), Celebration::Moment::Deal, 0, deal,
              type == Deal::Type::WithdrawMultiplier ? "x" : "+");
}

void DealObject::DealBenefits() {
    switch (type) {
        case Deal::Type::FollowerEveryClick:
            // Only the cards there now get the boost; each card ends its own after 30 seconds.
            for (VideoObject* card : scene().FindComponents<VideoObject>()) {
                card->followersPerClick = deal;
                // The routine is started on the card, not on this offer, because the offer is
                // destroyed at the end of this method while the boost has yet to run out.
                card->StartRoutine(card->ResetFollowersPerClick());
            }
            break;
        case Deal::Type::WithdrawMultiplier:
            GameManager->multiplier = deal;  // replaces an earlier multiplier, never compounds it
            break;
        case Deal::Type::AmountOfFollowers:
            GameManager->followers += deal;
            break;
    }
    // The container is given this pointer to drop before the offer is destroyed; a scene without a
    // "Deals" list skips the step.
    if (GameObject* list = scene().Find("Deals"))
        if (auto* container = list->GetComponent<DealsContainer>()) container->DeleteFromList(this);
    scene().Destroy(gameObject());
}
