/*
 * OpenUI does all the work in one pass: it sums the videos, formats each number into an array laid
 * out in Row order, copies that array into the row texts and then opens the popup. The rows are
 * therefore a snapshot, refreshed by the next OpenUI.
 */
#include "shell/statistics_panel.h"

#include <cmath>

#include "platform/base/utf8.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "state/shown_progress.h"

namespace {

// The start of a description, short enough for the row.
std::string Shortened(std::string_view text, size_t characters) {
    std::string shown;
    size_t count = 0;
    ForEachUtf8Character(text, [&](std::string_view character) {
        // Counting goes on past the limit, so that count tells afterwards whether anything was
        // cut: with a limit of 18, a text of 18 characters stays whole and one of 19 becomes its
        // first 18 and the ellipsis. Whole characters are added, so a multi-byte one is never
        // split.
        if (count++ < characters) shown += character;
    });
    return count > characters ? shown + "…" : shown;
}

}  // namespace

std::string StatisticsPanel::Duration(float seconds) const {
    // Rounded to whole minutes before the split, so the minutes never read 60: 3599 seconds give
    // 60 minutes, shown as 1 and 0. A negative time counts as zero.
    const long minutes = std::lround(std::max(seconds, 0.f) / 60);
    return FillIn(InLanguage(durationFormat, Language(platform().prefs)),
                  {{"{h}", std::to_string(minutes / 60)}, {"{m}", std::to_string(minutes % 60)}});
}

void StatisticsPanel::OpenUI() {
    // Found at the first opening: a closed popup's components never start.
    if (GameObject* manager = GameManager ? nullptr : scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    // Without a game state the popup stays closed, and the next opening searches again.
    if (!GameManager) return;
    const SaveScript& state = *GameManager;
    const PlayStatistics& counted = state.statistics;
    double views = 0, likes = 0, comments = 0, shares = 0;
    const Video* best = nullptr;
    for (const Video& video : state.videos) {
        views += video.Views;
        likes += video.Likes;
        comments += video.Comments;
        shares += video.Shares;
        // On equal views the earlier video in the list stays best; with no videos best stays null.
        if (!best || video.Views > best->Views) best = &video;
    }
    const auto count = [](double n) { return WordNotation(std::floor(n), false); };
    const auto cash = [](double n) { return Dollars(WordNotation(n, true)); };
    // The position here is the row, so the entries must follow the order of Row. An entry left out
    // would shift the later ones up and leave the last row empty.
    const std::array<std::string, kRowCount> shown = {
        count(counted.taps),
        count(views),
        count(likes),
        count(comments),
        count(shares),
        count(state.followers),
        cash(counted.earnedSalary),
        cash(counted.earnedBonuses),
        cash(counted.earnedAds),
        cash(counted.earnedGifts),
        cash(counted.spentUpgrades),
        cash(counted.spentVideos),
        cash(counted.spentDeals),
        Duration(counted.secondsPlayed),
        Duration(counted.secondsAway),
        best ? count(best->Views) + " · " + Shortened(*best->Description, 18)
             : InLanguage(noVideoYet, Language(platform().prefs)),
    };
    for (size_t row = 0; row < kRowCount; ++row)
        if (values[row]) values[row]->text = shown[row];
    if (popup) popup->OpenUI();
}

void StatisticsPanel::CloseUI() {
    if (popup) popup->CloseUI();
}
