#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "shell/statistics_panel.h"

using namespace look;

namespace {

constexpr Vec2 kCardSize{900, 1500};
constexpr float kFirstRow = -190;  // from the card's top
constexpr float kRowPitch = 70;
// A little more room before each group of rows: the channel, the money, the time.
constexpr float kGroupGap = 24;

// The text key of each row's caption, in the panel's order.
constexpr const char* kCaptions[StatisticsPanel::kRowCount] = {
    "stats.taps",       "stats.views",       "stats.likes",         "stats.comments",
    "stats.shares",     "stats.followers",   "stats.earnedSalary",  "stats.earnedBonuses",
    "stats.earnedAds",  "stats.earnedGifts", "stats.spentUpgrades", "stats.spentVideos",
    "stats.spentDeals", "stats.timePlayed",  "stats.timeAway",      "stats.bestVideo",
};

float RowY(int row) {
    const int groups =
        (row >= StatisticsPanel::EarnedSalary) + (row >= StatisticsPanel::TimePlayed);
    return kFirstRow - row * kRowPitch - groups * kGroupGap;
}

}  // namespace

// The channel's life in numbers, opened from the settings popup; a tap anywhere closes it.
void BuildStatisticsPopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "StatisticsPopup", {0, 0}, kCardSize);
    GameObject& card = built.card;
    auto& panel = built.popup.gameObject().AddComponent<StatisticsPanel>();
    panel.popup = &built.popup;
    panel.durationFormat = area.Texts("stats.duration");
    panel.noVideoYet = area.Texts("stats.noVideoYet");
    built.popup.gameObject().AddComponent<Button>().AddListener("StatisticsPanel.CloseUI",
                                                                [&panel] { panel.CloseUI(); });

    area.Translated(
            Label(card, "StatisticsTitle", kTop, {0, -90}, {760, 80}, "", type::kTitle, kInk),
            "stats.title")
        .text->bold = true;
    for (int row = 0; row < StatisticsPanel::kRowCount; ++row) {
        const std::string name = std::string("Statistic") + std::to_string(row + 1);
        area.Translated(Label(card, name + "Caption", kTop, {-165, RowY(row)}, {430, 56}, "",
                              type::kBody, kMuted, TextAlign::Left),
                        kCaptions[row]);
        // The best video's figure and title take a line of their own under the caption.
        const bool own = row == StatisticsPanel::BestVideo;
        panel.values[row] =
            &Label(card, name + "Value", kTop, own ? Vec2{0, RowY(row) - 60} : Vec2{140, RowY(row)},
                   {own ? 760.f : 480.f, 56}, "", type::kBody, kInk, TextAlign::Right);
    }
    area.Translated(
        Label(card, "StatisticsClose", {0.5f, 0}, {0, 60}, {760, 50}, "", type::kCaption, kMuted),
        "totals.close");
}
