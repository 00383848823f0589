/*
 * Turns a write error into a reason and shows or hides the notice by switching its object on or
 * off, so the object's active state alone records whether it is shown.
 */
#include "state/saving_notice.h"

#include <cerrno>

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "state/language.h"

SavingNotice* SavingNotice::In(const Scene& scene) {
    for (GameObject* object : scene.FindAll("SavingNotice"))
        if (!object->destroyed())
            if (auto* notice = object->GetComponent<SavingNotice>()) return notice;
    return nullptr;
}

SavingNotice::Reason SavingNotice::ReasonOf(const std::error_code& error) {
    // std::errc has no name for an exceeded quota, so EDQUOT is compared by its raw number.
    if (error == std::errc::no_space_on_device || error.value() == EDQUOT) return Reason::DiskFull;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system)
        return Reason::NotAllowed;
    return Reason::DiskFailed;
}

void SavingNotice::Show(Reason why) {
    const int language = Language(platform().prefs);
    if (title_text) title_text->text = InLanguage(title_s, language);
    // The reason's number is the index, so reason_s must keep the order of the enum.
    if (reason_text) reason_text->text = InLanguage(reason_s[static_cast<size_t>(why)], language);
    gameObject().SetActive(true);
}

void SavingNotice::Hide() {
    gameObject().SetActive(false);
}

bool SavingNotice::shown() const {
    return gameObject().activeSelf();
}
