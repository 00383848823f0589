// A strip on screen that tells the player, in their language, that their progress is not being
// saved and in a few words why. It shows once when saving stops working and stays until a save
// succeeds again; it takes no taps. Whatever finds that the game cannot keep the player's
// progress (a failed save, a save file that cannot be read, a data folder that cannot be
// written) shows it, through the object registered as "SavingNotice".
#pragma once

#include <array>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/scene.h"

class Text;

class SavingNotice : public Component {
public:
    enum class Reason {
        DiskFull,        // no room left on the disk
        NotAllowed,      // the folder or a file in it may not be written
        DiskFailed,      // any other failure of the disk
        SaveUnreadable,  // the save file is there but cannot be read, so it is not written over
    };
    static constexpr size_t kReasons = 4;

    std::string_view Kind() const override { return "SavingNotice"; }

    // The notice of the scene, or null when the scene has none.
    static SavingNotice* In(const Scene& scene);
    // What the player is told of a write that failed with the system's error.
    static Reason ReasonOf(const std::error_code& error);

    // Shows the notice with the reason (or changes the reason of the notice shown).
    void Show(Reason why);
    // Takes the notice off the screen: progress is being saved again.
    void Hide();
    bool shown() const;

    // ---- set in the scene ----
    Text* title_text = nullptr;
    Text* reason_text = nullptr;
    std::vector<std::string> title_s;                         // English, Polish
    std::array<std::vector<std::string>, kReasons> reason_s;  // each reason, in each language
};
