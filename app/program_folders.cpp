/*
 * Chooses between the installed folders and the build tree's, and words the complaint when one
 * cannot be used. FindProgramFolders looks only for the shared folder itself; MissingProgramFolder
 * then tests the two folders chosen, and its advice follows the installed flag.
 */
#include "app/program_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/companions.h"
#include "content/content_data.h"
#include "platform/files.h"

namespace {

bool IsReadableFolder(const std::string& path) {
    std::error_code error;
    // A folder takes two permissions: R_OK to list it and X_OK to reach the files inside.
    return std::filesystem::is_directory(path, error) && access(path.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

ProgramFolders FindProgramFolders(const std::string& buildAssets) {
    // ZUMBLY_DATA_FROM_PROGRAM: share/zumbly as seen from the folder the programs are
    // installed in, set by the build from its install layout.
    const std::string shared = BesideThisProgram(ZUMBLY_DATA_FROM_PROGRAM);
    std::error_code error;
    if (!shared.empty() && std::filesystem::is_directory(shared, error)) {
        // Drops the ".." steps by text alone: /usr/bin/../share/zumbly becomes /usr/share/zumbly.
        const std::string root = std::filesystem::path(shared).lexically_normal().string();
        const char* content = std::getenv("ZUMBLY_CONTENT");  // as in the build tree
        return {content && *content ? content : Files::Join(root, "content"),
                Files::Join(root, "assets"), true};
    }
    return {DefaultContentFolder(), buildAssets, false};
}

std::string MissingProgramFolder(const ProgramFolders& folders) {
    const char* again = folders.installed ? "install the game again" : "build the game again";
    if (!IsReadableFolder(folders.content))
        return "the content folder " + folders.content + " is missing or unreadable (" + again +
               ")";
    if (!IsReadableFolder(folders.assets))
        return "the assets folder " + folders.assets + " is missing or unreadable (" + again + ")";
    return {};
}
