/*
 * Carries the progress out and in as one line of text on the clipboard. Export saves the game,
 * packs preferences and videos into a line and reports the result in a popup. Import takes three
 * steps: ImportProgress asks for the clipboard's text, ShowImport checks it and keeps a good one
 * in pending_, and ConfirmImport replaces the progress with it. Nothing is replaced before the
 * confirmation.
 */
#include "shell/progress_transfer.h"

#include "platform/clipboard.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/progress_line.h"
#include "state/progress_replacement.h"
#include "state/save_file.h"
#include "state/save_script.h"
#include "state/shown_progress.h"

const std::string& ProgressTransfer::Said(const std::vector<std::string>& texts) const {
    return InLanguage(texts, Language(platform().prefs));
}

void ProgressTransfer::ExportProgress() {
    GameObject* manager = scene().Find("GameManager");
    auto* game = manager ? manager->GetComponent<SaveScript>() : nullptr;
    if (!game) return;
    // The progress of this moment, from memory: also a game whose disk fails can carry it out.
    game->Save();
    // Read after Save has run, so the preferences include whatever it changed in them.
    const std::string prefs = platform().prefs.Serialized();
    const ProgressFiles progress{{prefs.begin(), prefs.end()}, WriteVideoList(game->videos)};
    std::string why;
    const auto summary = Summarise(progress, why);
    // The clipboard is written only if the progress can be summarised; otherwise its old content
    // stays.
    const bool copied = summary && platform().clipboard.SetText(ExportProgressLine(progress));
    if (!copied)
        platform().log.Warning("the progress was not copied: " +
                               (why.empty() ? "the clipboard refused it" : why));
    if (exportMessage_text) exportMessage_text->text = Said(copied ? copied_s : notCopied_s);
    // `copied` implies that a summary exists, so it can be dereferenced here.
    if (exportHolds_text)
        exportHolds_text->text = copied ? ShownProgress(*summary, Said(holds_s)) : "";
    if (exportPopup) exportPopup->OpenUI();
}

// Turns the import popup into a plain message: nothing is left to confirm, so the confirm button
// goes and the cancel button reads as close.
void ProgressTransfer::RefuseImport(const std::vector<std::string>& why) {
    pending_.reset();
    if (importMessage_text) importMessage_text->text = Said(why);
    if (importHolds_text) importHolds_text->text.clear();
    if (confirmButton) confirmButton->SetActive(false);
    if (cancel_text) cancel_text->text = Said(close_s);
}

void ProgressTransfer::ImportProgress() {
    // The text may come after this transfer is gone (the scene built again): it is looked up.
    Scene& scene = this->scene();
    const uint64_t id = gameObject().id();
    // The callback holds the scene by reference and the object only by id, so the scene must
    // outlive the read.
    platform().clipboard.ReadText([&scene, id](const std::optional<std::string>& line) {
        GameObject* object = scene.FindById(id);
        if (auto* transfer = object ? object->GetComponent<ProgressTransfer>() : nullptr)
            transfer->ShowImport(line);
    });
}

void ProgressTransfer::ShowImport(const std::optional<std::string>& line) {
    std::string why;
    LineFault fault = LineFault::NotALine;
    auto progress = line ? ImportProgressLine(*line, why, &fault) : std::nullopt;
    // A line that decodes must also give a summary before it is accepted.
    const auto summary = progress ? Summarise(*progress, why) : std::nullopt;
    if (!line) {
        RefuseImport(emptyClipboard_s);
    } else if (!summary) {
        platform().log.Warning("the pasted progress is refused: " + why);
        // A text that is no progress line and one from a newer format get their own messages.
        // Everything else, including a line that decodes but cannot be summarised, counts as
        // damaged.
        RefuseImport(!progress && fault == LineFault::NotALine ? notALine_s
                     : !progress && fault == LineFault::Newer  ? newer_s
                                                               : damaged_s);
    } else {
        // From here on `progress` is moved from; the popup's text is made from the summary.
        pending_ = std::move(progress);
        if (importMessage_text) importMessage_text->text = Said(askReplace_s);
        if (importHolds_text) importHolds_text->text = ShownProgress(*summary, Said(holds_s));
        if (confirmButton) confirmButton->SetActive(true);
        if (cancel_text) cancel_text->text = Said(cancel_s);
    }
    if (importPopup) importPopup->OpenUI();
}

void ProgressTransfer::ConfirmImport() {
    // pending_ is set only by an accepted line, so a press without one does nothing.
    if (!pending_) return;
    if (const FileResult done = ReplaceProgress(scene(), *pending_); !done) {
        platform().log.Warning("the pasted progress was not loaded: " + done.why());
        // The popup stays open and now shows the failure; the pending progress is dropped, so
        // another try starts from the clipboard.
        RefuseImport(notLoaded_s);
        return;
    }
    platform().log.Line("loaded the pasted progress");
    pending_.reset();  // the scene starts again from it
}

void ProgressTransfer::CloseExport() {
    if (exportPopup) exportPopup->CloseUI();
}

void ProgressTransfer::CloseImport() {
    // Forgetting the progress here means that a closed question cannot be confirmed later.
    pending_.reset();
    if (importPopup) importPopup->CloseUI();
}
