/*
 * Offer takes the first backup listed, shows its time and contents and remembers it in offered_,
 * which Restore and Decline then act on. Restore reads the backup's files and hands them to
 * ReplaceProgress; a failure of either step ends in the same message.
 */
#include "state/backup_offer.h"

#include "platform/clock.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "state/language.h"
#include "state/progress_replacement.h"
#include "state/shown_progress.h"
#include "state/state_links.h"

BackupOffer* BackupOffer::In(const Scene& scene) {
    // An object already marked destroyed can still be found, so it is passed over.
    for (GameObject* object : scene.FindAll("BackupOffer"))
        if (!object->destroyed())
            if (auto* offer = object->GetComponent<BackupOffer>()) return offer;
    return nullptr;
}

void BackupOffer::Offer() {
    Log& log = platform().log;
    const auto all = Backups(platform().files.DataFolder()).List();
    if (all.empty()) {
        log.Line("no backup to offer in place of the unreadable progress");
        return;
    }
    offered_ = all.front();
    const int language = Language(platform().prefs);
    if (when_text)
        when_text->text =
            FillIn(InLanguage(when_s, language),
                   {{"{when}", ShownMoment(offered_->takenAt, platform().clock.Now().utcOffset)}});
    if (holds_text)
        holds_text->text = ShownProgress(offered_->summary, InLanguage(holds_s, language));
    log.Line("offering the backup " + offered_->folder + " in place of the unreadable progress");
    if (popup) popup->OpenUI();
}

void BackupOffer::Restore() {
    // Nothing is on offer before Offer, after Decline or after a restore that worked, so a
    // repeated press does nothing.
    if (!offered_) return;
    std::string why;
    auto progress = ReadProgressFiles(offered_->folder, why);
    FileResult done = progress ? ReplaceProgress(scene(), *progress) : FileResult::Failure(why);
    if (done) {
        platform().log.Line("restored the backup " + offered_->folder);
        // Cleared only after the log line above has used the folder name.
        offered_.reset();
        return;  // the scene starts again from it
    }
    platform().log.Warning("the backup " + offered_->folder +
                           " could not be put back: " + done.why());
    // offered_ is kept and the popup stays open, so the player can try again or decline.
    if (holds_text) holds_text->text = InLanguage(failed_s, Language(platform().prefs));
}

void BackupOffer::Decline() {
    offered_.reset();
    // Asked once: a later reload of the scene (a change of language) does not ask again.
    platform().prefs.ForgetUnreadable();
    if (popup) popup->CloseUI();
}

bool BackupOffer::IsOpen() const {
    return popup && popup->IsOpen();
}
