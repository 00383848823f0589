#include "shell/popup.h"

#include "platform/core/animation.h"
#include "platform/core/ui.h"

std::vector<Field> Popup::PublicFields() {
    return {{"isOpen", &isOpen}, {"fadeSeconds", &fadeSeconds}};
}

void Popup::Update(float dt) {
    if (deafFor_ <= 0) return;
    deafFor_ -= dt;
    if (deafFor_ <= 0) SetDeaf(false);
}

void Popup::OpenUI() {
    CancelInvoke();  // a close still fading out must not hide it again
    // Only an appearance is deaf: opening one already on screen changes nothing under the finger.
    const bool appears = !isOpen || !gameObject().activeSelf();
    isOpen = true;
    gameObject().SetActive(true);
    SetParameter(true);
    if (appears) {
        deafFor_ = kDeafSeconds;
        SetDeaf(true);
    }
}

void Popup::SetDeaf(bool deaf) {
    auto* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    group->interactable = !deaf;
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
