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
    if (auto* text = gameObject().GetComponent<Text>(); text && GameManager) {
        std::string views = WordNotation(GameManager->clickPower, false);
        views.insert(views.begin(), '+');  // not "+" + string: a false -Wrestrict of g++ 12
        text->text = views + " views";
    }
    scene().Destroy(gameObject(), DestroyTime);
}
