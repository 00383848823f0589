/*
 * Runs the save commands that list, restore, export and import a data folder's progress.
 * RunProgressTool has ParseCommand turn the words into a Command, then hands it to one function
 * per command, whose return value is the exit code. Restore and import, the two that replace
 * progress, try for the folder's lock before they write, and pass on LastWritten's time for the
 * backup of what is there. Listing, exporting and an import without --yes take no lock.
 */
#include "app/progress_tool.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/exit_codes.h"
#include "platform/core/data_folder_lock.h"
#include "state/backups.h"
#include "state/progress_line.h"

namespace {

constexpr const char* kUsage =
    "usage: zumbly save backups | restore N | export | import [--yes] FILE|- "
    "[--data-dir DIR]";

struct Command {
    std::string name;
    std::vector<std::string> words;  // what follows the name, options taken out
    std::string dataFolder;
    bool yes = false;
};

// args must not be empty, since at(0) throws; RunProgressTool makes sure of that with
// IsProgressCommand.
std::optional<Command> ParseCommand(const std::vector<std::string>& args) {
    Command command;
    command.name = args.at(0);
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            command.dataFolder = args[++i];
        } else if (args[i] == "--yes" && command.name == "import") {
            command.yes = true;
        } else {
            // Anything else counts as a word, a misplaced option too, so that the count below
            // catches "restore 2 --yes": two words where one is expected.
            command.words.push_back(args[i]);
        }
    }
    if (command.dataFolder.empty()) command.dataFolder = Files::DefaultDataFolder();
    const size_t expected = command.name == "restore" || command.name == "import" ? 1 : 0;
    if (command.words.size() != expected) return std::nullopt;
    return command;
}

// When the progress about to be replaced was last written: the name of its backup.
int64_t LastWritten(const std::string& folder) {
    std::optional<std::filesystem::file_time_type> newest;
    for (const char* name : {kPrefsFileName, kSaveFileName}) {
        // A file whose time cannot be read sets error and is passed over, so either file alone is
        // enough.
        std::error_code error;
        const auto at = std::filesystem::last_write_time(Files::Join(folder, name), error);
        if (!error && (!newest || at > *newest)) newest = at;
    }
    if (!newest) return 0;
    // file_clock may count from another epoch than the system clock, so the time is converted
    // before it is cut to whole Unix seconds.
    const auto utc = std::chrono::file_clock::to_sys(*newest);
    return std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch().count();
}

// "2027-01-01 17:05:09 UTC"
std::string ShownTime(int64_t utcSeconds) {
    // Relies on the shape of BackupName: the date fills places 0 to 9, and places 10, 13 and 16
    // are separators to be overwritten.
    std::string name = BackupName(utcSeconds);
    name[10] = ' ';
    name[13] = name[16] = ':';
    return name + " UTC";
}

int ListBackups(const Command& command, std::ostream& out) {
    const auto all = Backups(command.dataFolder).List();
    if (all.empty()) out << "no backups in " << Backups(command.dataFolder).Folder() << "\n";
    // The number shown is the place in List() plus one, and restore looks it up the same way, so
    // both must use the same order.
    for (size_t i = 0; i < all.size(); ++i)
        out << i + 1 << "  " << ShownTime(all[i].takenAt) << "  " << Describe(all[i].summary)
            << "\n";
    return 0;
}

// A restore or an import writes the folder's progress, which a game playing on it would write
// over again (and the other way round): while one plays, they refuse as a second game does.
bool FolderInUse(DataFolderLock& lock, const std::string& folder, std::ostream& err) {
    std::string why;
    // Only InUse refuses; with any other outcome the command goes on.
    if (lock.Take(folder, why) != DataFolderLock::Outcome::InUse) return false;
    err << "zumbly: " << why << "\n";
    return true;
}

int RestoreBackup(const Command& command, std::ostream& out, std::ostream& err) {
    DataFolderLock lock;
    if (FolderInUse(lock, command.dataFolder, err)) return kExitFolderInUse;
    Backups backups(command.dataFolder);
    const auto all = backups.List();
    size_t number = 0;
    // Text that is no number throws and leaves number at 0, which the range check refuses; "-1"
    // wraps round to a huge value and is refused there too.
    try {
        number = std::stoul(command.words[0]);
    } catch (const std::exception&) {
    }
    if (number < 1 || number > all.size()) {
        err << "zumbly save: restore: no backup " << command.words[0] << " (there are "
            << all.size() << "; see zumbly save backups)\n";
        return 1;
    }
    Files files(command.dataFolder, Files::Join(command.dataFolder, "cache"), SystemFileOps(),
                false);
    const Backup& chosen = all[number - 1];
    // LastWritten is evaluated before Restore is entered, so it sees the times of the files about
    // to be replaced, not of the restored ones.
    if (auto restored = backups.Restore(files, chosen, LastWritten(command.dataFolder));
        !restored) {
        err << "zumbly save: " << restored.why() << "\n";
        return 1;
    }
    out << "restored the backup of " << ShownTime(chosen.takenAt) << ": "
        << Describe(chosen.summary) << "\n";
    return 0;
}

int Export(const Command& command, std::ostream& out, std::ostream& err) {
    std::string why;
    const auto progress = ReadProgressFiles(command.dataFolder, why);
    if (!progress || !Summarise(*progress, why)) {
        err << "zumbly save: export: " << why << "\n";
        return 1;
    }
    out << ExportProgressLine(*progress) << "\n";
    return 0;
}

std::optional<std::string> ReadLine(const std::string& source, std::istream& in,
                                    std::ostream& err) {
    // Takes the stream to its end, line breaks and blanks included, not just one line.
    if (source == "-") return std::string(std::istreambuf_iterator<char>(in), {});
    std::string why;
    const auto bytes = Files::Read(source, &why);
    if (!bytes) {
        err << "zumbly save: import: " << why << "\n";
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

int Import(const Command& command, std::istream& in, std::ostream& out, std::ostream& err) {
    const auto line = ReadLine(command.words[0], in, err);
    if (!line) return 1;
    std::string why;
    const auto progress = ImportProgressLine(*line, why);
    // Both checks come before the lock and the first write, so a bad line leaves the folder as it
    // was.
    const auto summary = progress ? Summarise(*progress, why) : std::nullopt;
    if (!summary) {
        err << "zumbly save: import: " << why << "\n";
        return 1;
    }
    if (!command.yes) {
        out << "the line holds " << Describe(*summary)
            << "; run again with --yes to replace the progress in " << command.dataFolder
            << " (it is kept as a backup first)\n";
        return 0;
    }
    DataFolderLock lock;
    if (FolderInUse(lock, command.dataFolder, err)) return kExitFolderInUse;
    Files files(command.dataFolder, Files::Join(command.dataFolder, "cache"), SystemFileOps(),
                false);
    Backups backups(command.dataFolder);
    // The current progress must be kept before it is overwritten, and a failed backup stops the
    // import. done carries the failure of whichever step ran last.
    FileResult done = backups.KeepCurrent(files, LastWritten(command.dataFolder));
    if (done) done = WriteProgressFiles(files, command.dataFolder, *progress);
    if (!done) {
        err << "zumbly save: import: " << done.why() << "\n";
        return 1;
    }
    out << "imported " << Describe(*summary) << " into " << command.dataFolder << "\n";
    return 0;
}

}  // namespace

bool IsProgressCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "backups" || args[0] == "restore" || args[0] == "export" ||
                             args[0] == "import");
}

int RunProgressTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    const auto command = IsProgressCommand(args) ? ParseCommand(args) : std::nullopt;
    if (!command) {
        err << "zumbly save: " << kUsage << "\n";
        return kExitUsage;
    }
    if (command->name == "backups") return ListBackups(*command, out);
    if (command->name == "restore") return RestoreBackup(*command, out, err);
    if (command->name == "export") return Export(*command, out, err);
    // Import is what remains, since IsProgressCommand lets only four names through.
    return Import(*command, in, out, err);
}
