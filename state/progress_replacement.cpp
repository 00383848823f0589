#include "state/progress_replacement.h"

#include <chrono>

#include "platform/base/background_writer.h"
#include "platform/clock.h"
#include "platform/core/scene.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "state/backups.h"
#include "state/save_script.h"

FileResult ReplaceProgress(Scene& scene, const ProgressFiles& progress) {
    Platform& platform = scene.platform();
    Files& files = platform.files;
    // What the player has now, not what the last autosave left, is what the backup keeps.
    if (GameObject* manager = scene.Find("GameManager"))
        if (auto* game = manager->GetComponent<SaveScript>()) game->Save();
    // No write still on its way may land over the files put in place.
    files.writer().WaitForAll();
    const int64_t now = std::chrono::floor<std::chrono::seconds>(platform.clock.Now().utc)
                            .time_since_epoch()
                            .count();
    Backups backups(files.DataFolder());
    if (auto kept = backups.KeepCurrent(files, now); !kept) return kept;
    if (auto written = WriteProgressFiles(files, files.DataFolder(), progress); !written)
        return written;
    backups.Prune();
    // The store in memory is the one every component reads and the frame loop writes back.
    platform.prefs.Load();
    scene.RequestReload();
    return {};
}
