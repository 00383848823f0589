/*
 * Moves the preferences and the save between a folder and memory as plain bytes, and separately
 * checks what those bytes mean. ReadProgressFiles fails only on missing preferences or a failed
 * read; Summarise is the step that parses both, so a caller that needs loadable progress must run
 * it after reading. WriteProgressFiles checks no content and writes what it is given.
 */
#include "state/progress_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

#include "platform/prefs.h"
#include "state/number_notation.h"
#include "state/save_file.h"

std::optional<ProgressFiles> ReadProgressFiles(const std::string& folder, std::string& why) {
    ProgressFiles progress;
    const std::string prefs = Files::Join(folder, kPrefsFileName);
    if (!Files::Occupied(prefs)) {
        why = "there is no progress in " + folder + " (no " + kPrefsFileName + ")";
        return std::nullopt;
    }
    auto prefsBytes = Files::Read(prefs, &why);
    if (!prefsBytes) return std::nullopt;
    progress.prefs = std::move(*prefsBytes);
    const std::string save = Files::Join(folder, kSaveFileName);
    // A missing save leaves the field empty, but one that is there and cannot be read fails the
    // whole read. Passed on as empty, it would make WriteProgressFiles remove the target folder's
    // save.
    if (Files::Occupied(save)) {
        progress.save = Files::Read(save, &why);
        if (!progress.save) return std::nullopt;
    }
    return progress;
}

std::optional<ProgressSummary> Summarise(const ProgressFiles& files, std::string& why) {
    const auto values = Prefs::Parse(files.prefs);
    if (!values) {
        why = std::string("the preferences (") + kPrefsFileName + ") do not read as a store";
        return std::nullopt;
    }
    ProgressSummary summary;
    const auto number = [&](const char* key) -> const Prefs::Value* {
        const auto it = values->find(key);
        return it == values->end() ? nullptr : &it->second;
    };
    // A missing key or a value of another type is no failure: the level stays 1 and the money 0.
    if (const auto* level = number("level"); level && std::holds_alternative<int32_t>(*level))
        summary.level = std::get<int32_t>(*level);
    if (const auto* money = number("money"); money && std::holds_alternative<float>(*money))
        summary.money = std::get<float>(*money);
    if (files.save) {
        const auto videos = ReadVideoList(*files.save);
        if (!videos) {
            why = std::string("the save file (") + kSaveFileName +
                  ") is not a list of videos: " + videos.error().ToString();
            return std::nullopt;
        }
        summary.videos = videos->size();
    }
    return summary;
}

FileResult WriteProgressFiles(Files& files, const std::string& folder,
                              const ProgressFiles& progress) {
    const std::string save = Files::Join(folder, kSaveFileName);
    if (progress.save) {
        if (auto written = files.Replace(save, *progress.save); !written) return written;
    } else if (Files::Occupied(save)) {
        // The old save goes before the preferences are replaced; if it cannot be removed, the
        // folder's preferences stay as they were.
        if (std::remove(save.c_str()) != 0)
            return FileResult::Failure("cannot remove " + save + ": " + std::strerror(errno));
    }
    return files.Replace(Files::Join(folder, kPrefsFileName), progress.prefs);
}

// Money takes the cash form, so 25,000 reads "$25.0K", and only a count of exactly one says
// "video".
std::string Describe(const ProgressSummary& summary) {
    return "level " + std::to_string(summary.level) + ", " +
           Dollars(WordNotation(summary.money, true)) + ", " + std::to_string(summary.videos) +
           (summary.videos == 1 ? " video" : " videos");
}
