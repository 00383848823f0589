/*
 * Keeps dated copies of the progress, with the folder's name as the only record of when each was
 * taken. BackupName and BackupTime turn a UTC second into that name and back; Folders sorts by it,
 * and List and Prune work from its order. Take goes from a clean read through Copy to Prune.
 * Restore reads the backup into memory, keeps the current progress through Copy, and only then
 * writes over the data folder. No list is held between calls, so the disk is read afresh each
 * time.
 */
#include "state/backups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr int64_t kDaySeconds = 24 * 3600;

}  // namespace

// Floors to the day before splitting off the time, so a moment before 1970 works too: -1 gives
// "1969-12-31_23-59-59". The zero-padded fields make names of four-digit years 19 characters long,
// which BackupTime relies on.
std::string BackupName(int64_t utcSeconds) {
    const sys_seconds at{seconds(utcSeconds)};
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    char name[40];
    std::snprintf(name, sizeof name, "%04d-%02u-%02u_%02ld-%02ld-%02ld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return name;
}

std::optional<int64_t> BackupTime(const std::string& name) {
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    // %n does not count among the six conversions. It tells how many characters were read, so
    // "2027-1-1_17-05-09" fills all six numbers but is refused at 17 characters.
    if (std::sscanf(name.c_str(), "%4d-%2u-%2u_%2u-%2u-%2u%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        used != 19)
        return std::nullopt;
    // A second backup in the same second is "NAME-2", and so on.
    const std::string rest = name.substr(19);
    // "-2" and "-10" pass; a lone "-" or "-2x" does not.
    if (!rest.empty() && (rest.size() < 2 || rest[0] != '-' ||
                          !std::all_of(rest.begin() + 1, rest.end(), ::isdigit)))
        return std::nullopt;
    const year_month_day date{year(y), month(mo), day(d)};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const auto at = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    // Writing the moment out again refuses what sscanf lets through, such as "2027-01-01_
    // 7-05-09", where a space stands in for the leading zero.
    if (BackupName(at.time_since_epoch().count()) != name.substr(0, 19)) return std::nullopt;
    return at.time_since_epoch().count();
}

// Marks by index, so the result lines up with the times given. A backup is kept when either rule
// wants it: the newest few, or the first met in a day-long span.
std::vector<bool> BackupsToKeep(std::span<const int64_t> newestFirst) {
    std::vector<bool> keep(newestFirst.size(), false);
    for (size_t i = 0; i < newestFirst.size() && i < Backups::kNewestKept; ++i)
        keep[i] = true;
    if (newestFirst.empty()) return keep;
    // The newest backup of each day-long span going back from the newest one.
    std::vector<bool> dayTaken(Backups::kDailyKept, false);
    for (size_t i = 0; i < newestFirst.size(); ++i) {
        // Days are counted back from the newest backup, not from midnight: an age of 86,399
        // seconds is span 0, 86,400 is span 1.
        const int64_t age = newestFirst[0] - newestFirst[i];
        // A negative age, from times out of order, would otherwise reach the index into dayTaken.
        if (age < 0) continue;
        const int64_t dayBack = age / kDaySeconds;
        if (dayBack >= Backups::kDailyKept || dayTaken[dayBack]) continue;
        dayTaken[dayBack] = true;
        keep[i] = true;
    }
    return keep;
}

Backups::Backups(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)), folder_(Files::Join(dataFolder_, "backups")) {}

std::optional<ProgressFiles> Backups::ReadCleanProgress(std::string& why) const {
    auto progress = ReadProgressFiles(dataFolder_, why);
    if (!progress || !Summarise(*progress, why)) return std::nullopt;
    return progress;
}

FileResult Backups::Take(Files& files, int64_t utcSeconds) {
    std::string why;
    const auto progress = ReadCleanProgress(why);
    if (!progress) return FileResult::Failure("no backup taken: " + why);
    // Pruning waits for a whole copy, so a failed backup never costs an old one.
    if (auto copied = Copy(files, *progress, utcSeconds); !copied) return copied;
    Prune();
    return {};
}

FileResult Backups::KeepCurrent(Files& files, int64_t utcSeconds) {
    std::string why;
    const auto progress = ReadProgressFiles(dataFolder_, why);
    if (!progress) {
        // Success without a copy needs both files absent. Any other failed read is a failure,
        // which stops Restore before it overwrites anything.
        const bool nothing = !Files::Occupied(Files::Join(dataFolder_, kPrefsFileName)) &&
                             !Files::Occupied(Files::Join(dataFolder_, kSaveFileName));
        return nothing ? FileResult() : FileResult::Failure("cannot keep the progress: " + why);
    }
    // No Summarise here, so bytes that make no sense are still kept, and no Prune, so keeping the
    // progress deletes no older backup.
    return Copy(files, *progress, utcSeconds);
}

std::optional<std::string> Backups::MakeBackupFolder(int64_t utcSeconds, std::string& why) const {
    std::error_code error;
    // A failure here is not checked at once: without the parent folder create_directory below
    // fails too and reports it.
    fs::create_directories(folder_, error);
    const std::string name = BackupName(utcSeconds);
    std::string target = Files::Join(folder_, name);
    for (int n = 2; Files::Occupied(target); ++n)
        target = Files::Join(folder_, name + "-" + std::to_string(n));
    // create_directory also returns false for a folder that already exists, so the path returned
    // is one this call made.
    if (!fs::create_directory(target, error)) {
        why = "cannot make the backup folder " + target + ": " + error.message();
        return std::nullopt;
    }
    return target;
}

FileResult Backups::Copy(Files& files, const ProgressFiles& progress, int64_t utcSeconds) {
    std::string why;
    const auto target = MakeBackupFolder(utcSeconds, why);
    if (!target) return FileResult::Failure(why);
    if (auto written = WriteProgressFiles(files, *target, progress); !written) {
        std::error_code error;
        // A half-written folder would carry a valid name and count in Folders. The removal has an
        // error code of its own, so the caller still gets the reason the write failed.
        fs::remove_all(*target, error);
        return written;
    }
    return {};
}

std::vector<std::pair<int64_t, std::string>> Backups::Folders() const {
    std::vector<std::pair<int64_t, std::string>> found;
    std::error_code error;
    // With the error code, a backups folder that does not exist yet gives an empty loop instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const auto takenAt = BackupTime(entry.path().filename().string());
        if (takenAt && entry.is_directory(error)) found.emplace_back(*takenAt, entry.path());
    }
    // Newest first; within one second, the later copy ("NAME-2") first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Paths of one second differ only in the suffix, so the longer one is later: "-10" goes
        // before "-9", which comparing text alone would reverse.
        if (a.first != b.first) return a.first > b.first;
        return a.second.size() != b.second.size() ? a.second.size() > b.second.size()
                                                  : a.second > b.second;
    });
    return found;
}

std::vector<Backup> Backups::List() const {
    std::vector<Backup> found;
    for (const auto& [takenAt, folder] : Folders()) {
        std::string why;
        const auto progress = ReadProgressFiles(folder, why);
        if (const auto summary = progress ? Summarise(*progress, why) : std::nullopt)
            found.push_back({folder, takenAt, *summary});
    }
    return found;
}

void Backups::Prune() const {
    const auto all = Folders();
    std::vector<int64_t> times;
    for (const auto& folder : all)
        times.push_back(folder.first);
    const std::vector<bool> keep = BackupsToKeep(times);
    std::error_code error;
    for (size_t i = 0; i < all.size(); ++i)
        if (!keep[i]) fs::remove_all(all[i].second, error);
}

FileResult Backups::Restore(Files& files, const Backup& backup, int64_t keptAt) {
    std::string why;
    // Read and checked before anything on disk changes; from here on the restore needs only the
    // bytes in memory.
    const auto progress = ReadProgressFiles(backup.folder, why);
    if (!progress || !Summarise(*progress, why))
        return FileResult::Failure("the backup " + backup.folder + " cannot be restored: " + why);
    if (auto kept = KeepCurrent(files, keptAt); !kept) return kept;
    return WriteProgressFiles(files, dataFolder_, *progress);
}
