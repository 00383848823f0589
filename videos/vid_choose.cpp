/*
 * Links one type button to the publishing screen's VideoHandler. Start reads type to fetch the
 * thumbnail, so type has to be set before it runs. Update keeps the lock in step with the player's
 * level, while Select writes the choice into the shared choosed_type and turns the other buttons
 * off.
 */
#include "videos/vid_choose.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "state/language.h"
#include "state/save_script.h"
#include "videos/card_links.h"
#include "videos/video_handler.h"

std::vector<Field> VidChoose::PublicFields() {
    return {
        {"type", &type},
        {"requiredLevel", &requiredLevel},
    };
}

void VidChoose::Start() {
    if (GameObject* screen = scene().Find("Vids"))
        videoHandler = screen->GetComponent<VideoHandler>();
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    if (!videoHandler) return;
    if (Image && type >= 0 && static_cast<size_t>(type) < videoHandler->vids.size())
        Image->sprite = videoHandler->vids[static_cast<size_t>(type)].frame;
    // With kNoType (1000000) in choosed_type no catalogue button matches, so none starts out
    // selected.
    if (videoHandler->choosed_type == type) Select();
}

void VidChoose::Update(float) {
    Check();
}

void VidChoose::Check() {
    // Reaching the required level is enough: level 3 opens a button that requires 3. Without a
    // SaveScript nothing is locked.
    const bool locked = GameManager && GameManager->level < requiredLevel;
    if (requiredLevel_text) requiredLevel_text->gameObject().SetActive(locked);
    if (locker) locker->SetActive(locked);
    if (button) button->interactable = !locked;
}

void VidChoose::SetRequiredLevel() {
    if (!requiredLevel_text) return;
    const std::string& prefix = InLanguage(requiredLevel_lan, Language(platform().prefs));
    requiredLevel_text->text = prefix + std::to_string(requiredLevel);
}

void VidChoose::Select() {
    if (!videoHandler) return;
    if (TutorialSteps* steps = videoHandler->Tutorial(); steps && steps->PopUpIndex() == 6)
        steps->ClickButton(7);
    videoHandler->choosed_type = type;
    if (background) background->color = c[1];
    // Buttons are compared by type, so this one keeps the colour it was just given.
    for (VidChoose* other : scene().FindComponents<VidChoose>())
        if (other->type != type) other->Deselect();
}

void VidChoose::Deselect() {
    if (background) background->color = c[0];
}
