// The statistics popup: the channel's whole life in numbers. It reads them when it opens (the
// totals from the videos and the game state, the counts from PlayStatistics) and never while
// it is closed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/scene.h"

class Popup;
class SaveScript;
class Text;

class StatisticsPanel : public Component {
public:
    std::string_view Kind() const override { return "StatisticsPanel"; }

    // The rows of the popup, top to bottom.
    enum Row {
        Taps,
        Views,
        Likes,
        Comments,
        Shares,
        Followers,
        EarnedSalary,
        EarnedBonuses,
        EarnedAds,
        EarnedGifts,
        SpentUpgrades,
        SpentVideos,
        SpentDeals,
        TimePlayed,
        TimeAway,
        BestVideo,
        kRowCount
    };

    // Fills in every row and shows the popup.
    void OpenUI();
    void CloseUI();

    // ---- set in the scene ----
    Popup* popup = nullptr;
    std::array<Text*, kRowCount> values{};
    // Per language: the hours and minutes ("{h} h {m} min"), and the best video row before
    // anything was published.
    std::vector<std::string> durationFormat;
    std::vector<std::string> noVideoYet;

private:
    std::string Duration(float seconds) const;
    SaveScript* GameManager = nullptr;
};
