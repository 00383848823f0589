// Every panel and popup of the game drawn in a window (SDL's dummy video driver) at the
// screens of a table, in both languages, and its drawing checked: no label wider than its
// box, none off the screen, none over another (app/layout_check.h). One run per screen and
// language plays a first start through the guide, then opens each screen in turn and dumps
// what it drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/layout_check.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// A screen of the game, a part of the path of a label it shows, and the script lines that
// bring it up from the one before.
struct Shown {
    const char* name;
    const char* shows;
    const char* lines;
};

// The first start: the consent, the language choice (LANGUAGE: English or Polish) and the
// guide's eleven pop-ups, publishing the first video on the way. The scene loads again in the
// language chosen, from seed 5: a run in which the invitation to other games comes.
const std::vector<Shown> kFirstStart = {
    {"privacy", "PrivacyPolicyCanvasCard", "frames 60"},
    {"language", "StartTutCard", "tap @PrivacyPolicyUI.Accept\nframes 40"},
    {"tutorial-1", "TutorialPopUp1/", "tap StartTutLANGUAGE\nseed 5\nframes 40"},
    {"tutorial-2", "TutorialPopUp2/", "tap TutorialPopUp1Next\nframes 40"},
    {"tutorial-3", "TutorialPopUp3/", "tap TutorialPopUp2Next\nframes 40"},
    {"tutorial-4", "TutorialPopUp4/", "tap TutorialPopUp3Next\nframes 130"},
    {"tutorial-5", "TutorialPopUp5/", "tap NewVidButton\nframes 40"},
    {"tutorial-6", "TutorialPopUp6/", "type DescriptionInput My first video\nframes 40"},
    {"tutorial-7", "TutorialPopUp7/", "tap ChooseVid#1\nframes 40"},
    {"tutorial-8", "TutorialPopUp8/", "tap PublishButton\nframes 40"},
    {"tutorial-9", "TutorialPopUp9/", "tap TutorialPopUp8Next\nframes 40"},
    {"tutorial-10", "TutorialPopUp10/", "frames 180"},
    {"tutorial-11", "TutorialPopUp11/", "frames 180"},
};

// Then a channel some hours old, with large numbers in every count, and each of its screens.
const std::vector<Shown> kChannel = {
    {"home", "VideoPrefab",
     "frames 240\nset money 1234567\nset clickPower 25000\nset clickPowerPerSec 3000\n"
     "set followers 123456\nset commentsMax 1\ntap Clip\ntap Clip\ntap Clip\nframes 600"},
    {"upgrades", "UpgradesCanvas/", "tap @PanelHandler.ClickUpgrades\nframes 40"},
    {"deals", "DealsContent/Deal/", "tap @PanelHandler.ClickDeals\nframes 40"},
    {"profile", "YouCanvas/", "tap @PanelHandler.ClickInfo\nframes 40"},
    {"edit-profile", "EditProfilePage", "tap EditProfileButton\nframes 40"},
    {"field-editor", "FieldEditorCard/TextScene", "tap BioRow\nframes 40"},
    {"avatar-picker", "PickAvatar",
     "tap FieldCancelButton\nframes 40\ntap ChangePhotoButton\nframes 40"},
    {"publish", "Canvas/Vids/",
     "tap FieldCancelButton\nframes 40\ntap EditProfileBack\nframes 40\n"
     "tap @PanelHandler.ClickHome\nframes 40\ntap NewVidButton\nframes 40"},
    {"comments", "CommentText",
     "tap @VideoHandler.VideoOut\nframes 40\nset VideoPrefab/VideoComments._timer 0.1\n"
     "frames 10\ntap @VideoObject.ClickComments\nframes 60"},
    {"settings", "SettingsPopupCard",
     "tap CommentsClose\nframes 40\n"
     "tap @SettingsHandler.OpenUI\nframes 40"},
    {"totals", "TotalsPopupCard",
     "tap @SettingsHandler.CloseUI\nframes 40\ntap LevelBadge\nframes 40"},
    {"info", "InfoPanelCard",
     "tap @TotalsPopup.Close\nframes 40\ntap @InfoButton.ClickInfo\nframes 40"},
    // The tap's rising "+N views" gone before the popup is looked at.
    {"revenue", "RevenuePopupCard",
     "tap @InfoButton.CloseInfo\nframes 40\ntap Clip\nframes 70\nseed 4\n"
     "tap @SaveScript.WithdrawMoney\nframes 40"},
    {"rewarded-ad", "HouseAdOverlay/",
     "tap RevenueAdButton\nframes 100\ntap RevenueAdButton\nframes 10"},
    {"bonus", "bonus_UICard",
     "ad close\nframes 10\ntap @RevenueHandler.BackAndTakeWithoutAD\nframes 40\n"
     "set Bonuses/BonusHandler.timeInSec 0.1\nframes 150\ntap @FlyingBonus.Click\n"
     "frames 40"},
    {"leaderboard", "LeaderboardOverlayPanel",
     "tap @BonusHandler.WithoutAD\nframes 40\ntap bLeaderboard_click\nframes 40"},
    {"share", "ShareOverlayPanel",
     "tap LeaderboardClose\nframes 40\ntap @VideoObject.ClickShare\nframes 40"},
    {"other-games", "SocialPopup",
     "tap ShareClose\nframes 40\nset SocialHandler/SocialHandler._timer 0.1\n"
     "frames 60"},
    {"statistics", "StatisticsPopupCard",
     "tap @SocialHandler.CloseUI\nframes 40\ntap @SettingsHandler.OpenUI\nframes 40\n"
     "tap StatisticsRow\nframes 40"},
    {"export", "ExportPopupCard",
     "tap @StatisticsPanel.CloseUI\nframes 40\ntap @SettingsHandler.OpenUI\nframes 40\n"
     "tap ExportProgressRow\nframes 40"},
    {"import", "ImportPopupHolds",
     "tap ExportCloseButton\nframes 40\ntap @SettingsHandler.OpenUI\nframes 40\n"
     "tap ImportProgressRow\nframes 40"},
};

struct Screen {
    int width, height;
    const char* language;  // as the guide's language buttons name it
    int textSize = 0;      // the player's text size, 0 to 2
};

std::string Name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + s.language +
           (s.textSize ? "TextSize" + std::to_string(s.textSize) : "");
}

class Layout : public testing::TestWithParam<Screen> {};

TEST_P(Layout, NoLabelRunsOutOfItsBoxOffTheScreenOrIntoAnother) {
    const Screen& screen = GetParam();
    TempFolder folder;
    std::ostringstream script;
    std::vector<Shown> screens;
    for (const auto* part : {&kFirstStart, &kChannel})
        for (const Shown& shown : *part) {
            std::string lines = shown.lines;
            if (const size_t at = lines.find("LANGUAGE"); at != std::string::npos)
                lines.replace(at, 8, screen.language);
            script << lines << "\ndump " << folder.path() << "/" << shown.name << ".json\n";
            screens.push_back(shown);
        }
    script << "quit\n";
    const std::string file = folder.path() + "/layout.txt";
    std::ofstream(file) << script.str();

    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    // The text size is the one setting stored before the first start.
    std::filesystem::create_directories(folder.path() + "/data");
    std::ofstream(folder.path() + "/data/prefs.json")
        << "{\"comfortTextSize\": {\"int\": " << screen.textSize << "}}";
    const ProgramRun run = RunProgram(
        ProgramCall({"--script", file, "--data-dir", folder.path() + "/data", "--screen", size})
            .OutputTo(folder.path()));
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> faults;
    for (const Shown& shown : screens) {
        std::ifstream in(folder.path() + "/" + shown.name + ".json");
        const auto dump = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << shown.name << ": no dump";
        const auto& drawn = dump["drawn"];
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                [&](const nlohmann::json& d) {
                                    return d.value("path", "").find(shown.shows) !=
                                           std::string::npos;
                                }))
            << shown.name << " does not show " << shown.shows;
        for (const std::string& fault : LayoutFaults(dump))
            faults.push_back(std::string(shown.name) + ": " + fault);
    }
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults at " << size << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    testing::Values(Screen{720, 1600, "English"}, Screen{720, 1600, "Polish"},
                    Screen{1080, 1920, "English"}, Screen{1080, 1920, "Polish"},
                    Screen{1080, 2400, "English"}, Screen{1080, 2400, "Polish"},
                    Screen{1440, 3200, "English"}, Screen{1440, 3200, "Polish"},
                    Screen{1080, 1920, "English", 2}, Screen{1080, 1920, "Polish", 2}),
    [](const testing::TestParamInfo<Screen>& info) { return Name(info.param); });

}  // namespace
