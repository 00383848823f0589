/*
 * Builds the texts a player reads about a progress by filling placeholders, and about a moment by
 * reshaping a backup's name.
 */
#include "state/shown_progress.h"

#include "state/backups.h"
#include "state/number_notation.h"

std::string FillIn(std::string text,
                   std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    // The search resumes after the inserted value, so a value containing its own field cannot loop
    // forever.
    for (const auto& [field, value] : fields)
        for (size_t at = text.find(field); at != std::string::npos;
             at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    return text;
}

std::string ShownProgress(const ProgressSummary& summary, const std::string& format) {
    return FillIn(format, {{"{level}", std::to_string(summary.level)},
                           {"{money}", Dollars(WordNotation(summary.money, true))},
                           {"{videos}", std::to_string(summary.videos)}});
}

std::string ShownMoment(int64_t utcSeconds, std::chrono::seconds utcOffset) {
    // A backup's name is the moment's date and time, to the second.
    std::string shown = BackupName(utcSeconds + utcOffset.count()).substr(0, 16);
    // The 16 characters kept end at the minutes; the separators at 10 and 13 are overwritten in
    // place.
    shown[10] = ' ';
    shown[13] = ':';
    return shown;
}
