// The offer the game makes when it starts and finds the player's progress unreadable (the save
// file or the preferences): instead of only starting empty, the newest backup that reads
// cleanly, with when it was taken and what it holds, to put back or to pass over. Putting it
// back starts the game again from it; passing over plays on with the empty start, the
// unreadable files staying where they were kept aside. It lives on "BackupOffer".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "state/backups.h"

class PopupWindow;
class Text;

class BackupOffer : public Component {
public:
    std::string_view Kind() const override { return "BackupOffer"; }

    // The offer of the scene, or null when the scene has none.
    static BackupOffer* In(const Scene& scene);

    // Opens the popup with the newest good backup; with none there is nothing to offer, and
    // the game starts empty as it would without backups.
    void Offer();
    // Puts the offered backup back (what the game holds now kept as a backup of its own) and
    // starts the game again from it. A backup that cannot be put back says so in the popup.
    void Restore();
    // Plays on with the empty start.
    void Decline();
    bool IsOpen() const;

    // ---- set in the scene ----
    PopupWindow* popup = nullptr;
    Text* when_text = nullptr;   // when the backup was taken
    Text* holds_text = nullptr;  // what it holds, or why it could not be put back
    // Per language: "... from {when}", "Level {level} · {money} · {videos} videos" and the
    // line shown when the backup could not be put back.
    std::vector<std::string> when_s;
    std::vector<std::string> holds_s;
    std::vector<std::string> failed_s;

private:
    std::optional<Backup> offered_;
};
