// One sponsor offer on the deals panel. Its price is fixed when it is added, from the player's
// gains at that moment; the sign control can be pressed while the player has the money.
// Signing pays the price, gives the benefit at once and removes the row.
#pragma once

#include <string>
#include <vector>

#include "economy/deals_container.h"
#include "platform/core/scene.h"

class Button;
class Image;
class SaveScript;
class Text;

class DealObject : public Component {
public:
    std::string_view Kind() const override { return "DealObject"; }
    std::vector<Field> PublicFields() override;

    // Finds the game state.
    void Awake() override;
    // The sign control can be pressed exactly while the money covers the price.
    void Update(float dt) override;

    // Prices the offer and fills the row's texts and logo.
    void SetDeal();
    // The sign control: pays the price, gives the benefit, plays the effect.
    void SignDeal();

    // ---- public fields ----
    Deal::Type type = Deal::Type::FollowerEveryClick;
    float deal = 0;
    float cost = 0;
    std::vector<std::string> name;  // the sponsor, per language
    std::string logo_s;             // the sponsor's logo picture

    // ---- set in the scene (the row template) ----
    Button* b = nullptr;
    Text* costText = nullptr;
    Text* nameText = nullptr;
    Text* descriptionText = nullptr;
    Image* mask = nullptr;
    Image* logo = nullptr;
    Prefab prefabParticle;  // the effect of a signed offer

private:
    // What the offer gives, in words, in the language (empty for a language it lacks).
    std::string description(int language) const;
    // Gives the benefit and takes the row away.
    void DealBenefits();

    SaveScript* GameManager = nullptr;
};
