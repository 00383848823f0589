/*
 * Writes the current clickPower into the label once, at Start, then schedules the object's
 * removal; without a SaveScript the template's text stays, but the removal still happens.
 */
#include "videos/floating_text.h"

#include "platform/ui.h"
#include "state/number_notation.h"
#include "state/save_script.h"

std::vector<Field> FloatingText::PublicFields() {
    return {{"DestroyTime", &DestroyTime}};
}

void FloatingText::Start() {
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    if (auto* text = gameObject().GetComponent<Text>(); text && GameManager)
        text->text = "+" + WordNotation(GameManager->clickPower, false) + " views";
    scene().Destroy(gameObject(), DestroyTime);
}
