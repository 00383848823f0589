/*
 * Writes the gain of one tap into a floating text and its child texts, then schedules its removal.
 * Gain and language are read once, in Start, so later changes do not alter a text already showing.
 */
#include "videos/floating_text.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"

std::vector<Field> FloatingText::PublicFields() {
    return {{"DestroyTime", &DestroyTime}};
}

void FloatingText::Start() {
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    if (GameManager) {
        std::string views = WordNotation(GameManager->clickPower, false);
        views.insert(views.begin(), '+');  // not "+" + string: a false -Wrestrict of g++ 12
        views += " " + InLanguage(views_s, Language(platform().prefs));
        // The text and its shadow beneath it.
        if (auto* text = gameObject().GetComponent<Text>()) text->text = views;
        for (const auto& child : gameObject().children())
            if (auto* text = child->GetComponent<Text>()) text->text = views;
    }
    // Scheduled even when no game state was found, so an unfilled text goes away too.
    scene().Destroy(gameObject(), DestroyTime);
}
