// Export and import of the player's whole progress from the settings. Export copies the
// progress as it stands (saved first) to the clipboard as one line; import reads a line from
// the clipboard, shows what it would load, and only when the player says so loads it in place
// of theirs, which is kept as a backup first. A line that is not one, is cut or altered, or
// comes from a newer game is refused with the reason in the player's language. It lives on
// "ProgressTransfer".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "state/progress_files.h"

class Popup;
class Text;

class ProgressTransfer : public Component {
public:
    std::string_view Kind() const override { return "ProgressTransfer"; }

    // Copies the progress to the clipboard and shows what was copied (or why nothing was).
    void ExportProgress();
    // Reads the clipboard and shows what its line would load, or why it cannot be loaded (once
    // the clipboard has handed its text over: a browser's may first ask the player).
    void ImportProgress();
    // Loads the line the import popup shows in place of the player's progress.
    void ConfirmImport();
    void CloseExport();
    void CloseImport();

    // ---- set in the scene ----
    Popup* exportPopup = nullptr;
    Text* exportMessage_text = nullptr;
    Text* exportHolds_text = nullptr;
    Popup* importPopup = nullptr;
    Text* importMessage_text = nullptr;
    Text* importHolds_text = nullptr;
    GameObject* confirmButton = nullptr;  // shown only while a line can be loaded
    Text* cancel_text = nullptr;
    // Per language.
    std::vector<std::string> holds_s;       // {level}, {money}, {videos}
    std::vector<std::string> copied_s;      // the line is on the clipboard
    std::vector<std::string> notCopied_s;   // the clipboard would not take it
    std::vector<std::string> askReplace_s;  // the line holds this; replace yours?
    std::vector<std::string> emptyClipboard_s;
    std::vector<std::string> notALine_s;
    std::vector<std::string> damaged_s;  // cut short, altered, or its progress unreadable
    std::vector<std::string> newer_s;
    std::vector<std::string> notLoaded_s;  // the line could not be put in place
    std::vector<std::string> cancel_s;     // the import popup's way out, with a line to load
    std::vector<std::string> close_s;      // and without one

private:
    const std::string& Said(const std::vector<std::string>& texts) const;
    // The import popup with a message and no line to load.
    void RefuseImport(const std::vector<std::string>& why);
    void ShowImport(const std::optional<std::string>& line);

    std::optional<ProgressFiles> pending_;
};
