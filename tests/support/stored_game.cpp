/*
 * Takes a snapshot of a data folder without starting the game, so stored states can be compared by
 * value and printed when a comparison fails. Helpers beside it duplicate a folder and list
 * unexpected entries.
 */
#include "tests/support/stored_game.h"

#include <filesystem>
#include <set>

#include "platform/files.h"
#include "state/save_file.h"

StoredGame StoredGame::Read(const std::string& dataFolder) {
    StoredGame game;
    // The false turns parse exceptions off, so malformed text yields a discarded value, just as a
    // missing file does.
    if (const auto bytes = Files::Read(Files::Join(dataFolder, "prefs.json")))
        game.prefs = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    else
        game.prefs = nlohmann::json(nlohmann::json::value_t::discarded);
    if (const auto bytes = Files::Read(Files::Join(dataFolder, "data")))
        if (auto videos = ReadVideoList(*bytes)) game.videos = std::move(videos).value();
    return game;
}

void PrintTo(const StoredGame& game, std::ostream* out) {
    *out << "prefs " << (game.prefs.is_discarded() ? "unreadable" : game.prefs.dump()) << ", ";
    if (game.videos)
        *out << game.videos->size() << " videos";
    else
        *out << "an unreadable save file";
}

void CopyFolder(const std::string& from, const std::string& to) {
    std::error_code ignored;
    // Clearing the target first keeps files that the source lacks from surviving the copy.
    std::filesystem::remove_all(to, ignored);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

std::vector<std::string> StrayFiles(const std::string& folder) {
    std::vector<std::string> stray;
    std::error_code ignored;
    // Only the top level is listed, and a folder that cannot be opened gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // The game's own files; anything else (a temporary file left behind) is stray.
        static const std::set<std::string> kOwn = {
            "prefs.json", "data", "cache", "notifications.json", "leaderboard.json", "backups"};
        if (!kOwn.contains(name)) stray.push_back(name);
    }
    return stray;
}
