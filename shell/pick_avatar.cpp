/*
 * Stores the pressed button's number as the player's avatar, shows the picture through the profile
 * editor, then recolours the buttons. Without the game state a press does nothing.
 */
#include "shell/pick_avatar.h"

#include "platform/core/ui.h"
#include "shell/profile_editor.h"
#include "state/save_script.h"

std::vector<Field> PickAvatar::PublicFields() {
    return {{"avatar_num", &avatar_num}};
}

void PickAvatar::Awake() {
    if (GameObject* state = scene().Find("GameManager"))
        GameManager = state->GetComponent<SaveScript>();
    if (GameObject* image = scene().Find("avatar")) Avatar_image = image->GetComponent<Image>();
}

void PickAvatar::Pick() {
    if (!GameManager) return;
    GameManager->PlayerAvatar = avatar_num;
    if (const auto* editor = scene().FindComponent<ProfileEditor>())
        editor->ShowAvatar(Avatar_image, avatar_num);
    // The pressed button's colours tint the whole grid.
    const std::array<Color, 2> tints = c;
    const int chosen = GameManager->PlayerAvatar;
    // Goes over all the scene's PickAvatar components, so the button chosen before loses its tint.
    // With avatar 3 chosen, button 3 takes entry 1 and the others entry 0.
    scene().ForEachComponent<PickAvatar>([&tints, chosen](PickAvatar& button) {
        if (Image* own = button.gameObject().GetComponent<Image>())
            own->color = tints[button.avatar_num == chosen ? 1 : 0];
    });
}
