#include "content/areas.h"
#include "shell/top_handler.h"

// "TopHandler" fits the bars to the screen and sets the top bar's two captions. It takes the
// bars, the captions and the top bar's buttons (each with its companion) from the areas above;
// an absent one is left alone.
void BuildScreenLayout(const AreaContext& area) {
    auto& layout = area.scene.CreateObject("TopHandler").AddComponent<TopHandler>();
    layout.Revenue_text = area.Find<Text>("SalaryCaption");
    layout.Level_text = area.Find<Text>("LevelCaption");
    layout.Revenue_s = area.Texts("status.salary");
    layout.Level_s = area.Texts("status.level");
    layout.topPanel = area.scene.Find("TopBar");
    layout.bottomPanel = area.scene.Find("BottomBar");
    layout.bECPM = area.scene.Find("bECPM");
    layout.bECPM_click = area.scene.Find("bECPM_click");
    layout.bRevenue = area.scene.Find("bRevenue");
    layout.bRevenue_click = area.scene.Find("bRevenue_click");
    layout.bLeaderboard = area.scene.Find("bLeaderboard");
    layout.bLeaderboard_click = area.scene.Find("bLeaderboard_click");
}
