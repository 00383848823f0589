/*
 * Decides what a data folder is good for by using it: it looks the folder up or makes it, lists
 * it, then creates and deletes a small file. The first step that fails settles the outcome, so
 * later steps can rely on earlier ones.
 */
#include "app/data_folder_check.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

DataFolderCheck Failed(DataFolderCheck::Outcome outcome, const std::string& why) {
    return {outcome, why};
}

}  // namespace

DataFolderCheck CheckDataFolder(const std::string& folder) {
    using Outcome = DataFolderCheck::Outcome;
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // Tested before error, because looking up a missing folder may set error too, and the other
    // order would report it as unreadable instead of making it.
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(folder, error);
        if (error)
            return Failed(Outcome::kUnwritable,
                          "the data folder " + folder + " cannot be made: " + error.message());
        // Narrows the last folder only; parents made on the way keep their default mode.
        fs::permissions(folder, fs::perms::owner_all, error);
    } else if (error) {
        return Failed(Outcome::kUnreadable,
                      "the data folder " + folder + " cannot be read: " + error.message());
    } else if (!fs::is_directory(status)) {
        return Failed(Outcome::kUnreadable, "the data folder " + folder + " is not a folder");
    }
    fs::directory_iterator listing(folder, error);
    if (error)
        return Failed(Outcome::kUnreadable,
                      "the data folder " + folder + " cannot be read: " + error.message());
    // The process number keeps two games starting together off each other's file: process 4242
    // tries .write-check-4242. O_EXCL then refuses an existing file of that name rather than
    // opening it.
    const std::string probe =
        (fs::path(folder) / (".write-check-" + std::to_string(getpid()))).string();
    const int handle = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle < 0)
        return Failed(Outcome::kUnwritable,
                      "the data folder " + folder + " cannot be written: " + strerror(errno));
    close(handle);
    unlink(probe.c_str());
    return {};
}
