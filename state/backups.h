// Rolling backups of the player's progress in the data folder's "backups" folder: copies of
// the save file and the preferences, one folder a backup, named after the moment it was taken
// ("2027-01-01_17-05-09", UTC). Only files that read back cleanly are copied, so every backup
// is a progress the game can load. Kept: the newest ten, and the newest of each of the seven
// days before the newest backup.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "state/progress_files.h"

struct Backup {
    std::string folder;   // its full path
    int64_t takenAt = 0;  // seconds since 1970, UTC
    ProgressSummary summary;
};

class Backups {
public:
    static constexpr size_t kNewestKept = 10;
    static constexpr int kDailyKept = 7;

    // The backups of the progress in dataFolder.
    explicit Backups(std::string dataFolder);

    // Copies the progress into a new backup taken at utcSeconds, then lets go of the backups
    // the rule no longer keeps. Nothing is copied, and why says so, when the progress does not
    // read back cleanly or cannot be copied.
    FileResult Take(Files& files, int64_t utcSeconds);
    // Every backup that reads cleanly, newest first.
    std::vector<Backup> List() const;
    // Puts a backup's files in place of the progress. The progress it replaces is first kept
    // as a backup of its own (taken at keptAt), whether or not it reads, so nothing is lost.
    FileResult Restore(Files& files, const Backup& backup, int64_t keptAt);
    // Keeps the current progress as a backup taken at utcSeconds even if it does not read, as
    // before a restore or an import replaces it. Nothing to keep is a success.
    FileResult KeepCurrent(Files& files, int64_t utcSeconds);

    // The parts of Take for a caller that writes the copy on the file writer's thread: the
    // progress if it reads back cleanly (else nothing, with why), a new empty folder for it
    // (else nothing, with why), and letting go of what the rule no longer keeps.
    std::optional<ProgressFiles> ReadCleanProgress(std::string& why) const;
    std::optional<std::string> MakeBackupFolder(int64_t utcSeconds, std::string& why) const;
    void Prune() const;

    const std::string& Folder() const { return folder_; }

private:
    FileResult Copy(Files& files, const ProgressFiles& progress, int64_t utcSeconds);
    // Every folder named as a backup, newest first, without reading what is in it.
    std::vector<std::pair<int64_t, std::string>> Folders() const;

    std::string dataFolder_;
    std::string folder_;
};

// Which of the backups taken at these times (newest first) the rule keeps.
std::vector<bool> BackupsToKeep(std::span<const int64_t> newestFirst);

// A backup folder's name for a moment, and the moment a name stands for (nothing for a name
// that is not one of ours, which the game never touches).
std::string BackupName(int64_t utcSeconds);
std::optional<int64_t> BackupTime(const std::string& name);
