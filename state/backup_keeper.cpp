#include "state/backup_keeper.h"

#include <chrono>

#include "platform/base/background_writer.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "state/backups.h"

BackupKeeper* BackupKeeper::instance_ = nullptr;

std::vector<Field> BackupKeeper::PublicFields() {
    return {{"secondsBetweenBackups", &secondsBetweenBackups}};
}

void BackupKeeper::Awake() {
    // A reloaded scene builds the keeper again; the live one keeps its hourly count.
    if (instance_ && instance_ != this && !instance_->gameObject().destroyed() &&
        &instance_->scene() == &scene()) {
        scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    scene().KeepAcrossLoads(gameObject());
    TakeBackup();
    InvokeRepeating([this] { TakeBackup(); }, secondsBetweenBackups, secondsBetweenBackups);
}

// A scene torn down with its game (a game started again in the same process) calls no
// OnDestroy, so the instance is let go of here.
BackupKeeper::~BackupKeeper() {
    if (instance_ == this) instance_ = nullptr;
}

void BackupKeeper::TakeBackup() {
    Files& files = platform().files;
    Log& log = platform().log;
    const Backups backups(files.DataFolder());
    std::string why;
    // A folder this run cannot write keeps its files as they are, and has no room for a copy.
    if (files.holdsData()) return;
    // A first start has nothing to keep yet.
    if (!Files::Occupied(Files::Join(files.DataFolder(), kPrefsFileName))) return;
    // The last save may still be on its way to the disk.
    files.writer().WaitForAll();
    // A progress that does not read back cleanly is not copied; the game says why it cannot
    // load it when it tries.
    const auto progress = backups.ReadCleanProgress(why);
    if (!progress) return;
    const int64_t now = std::chrono::floor<std::chrono::seconds>(platform().clock.Now().utc)
                            .time_since_epoch()
                            .count();
    const auto folder = backups.MakeBackupFolder(now, why);
    if (!folder) {
        log.Warning("no backup taken: " + why);
        return;
    }
    const auto written = [&log, folder = *folder](const FileResult& result) {
        if (!result) log.Warning("the backup " + folder + " is not whole: " + result.why());
    };
    if (progress->save)
        files.writer().Replace(Files::Join(*folder, kSaveFileName), *progress->save, written);
    files.writer().Replace(Files::Join(*folder, kPrefsFileName), progress->prefs, written);
    backups.Prune();
}
