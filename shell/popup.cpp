/*
 * Opening activates the object before setting the animators' parameter, while closing clears the
 * parameter first and deactivates the object fadeSeconds later, which leaves the fade time to
 * play.
 */
#include "shell/popup.h"

#include "platform/animation.h"

std::vector<Field> Popup::PublicFields() {
    return {{"isOpen", &isOpen}, {"fadeSeconds", &fadeSeconds}};
}

void Popup::OpenUI() {
    CancelInvoke();  // a close still fading out must not hide it again
    isOpen = true;
    gameObject().SetActive(true);
    SetParameter(true);
}

void Popup::CloseUI() {
    isOpen = false;
    SetParameter(false);
    // IsOpen() is already false during this wait.
    Invoke([this] { gameObject().SetActive(false); }, fadeSeconds);
}

void Popup::SetParameter(bool open) {
    for (Animator* animator : {shade, card}) {
        if (!animator) continue;
        if (numericParameter)
            animator->SetInteger(parameter, open ? 1 : 0);
        else
            animator->SetBool(parameter, open);
    }
}
