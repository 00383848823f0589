#include "content/scene.h"

#include "content/areas.h"
#include "content/look.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "state/language.h"

namespace {

// The areas of the screen in the order they are built. This order is also the update order:
// components run their Update in the order they were made, so an area listed later sees the
// work of the earlier ones in the same frame, and components start (before their first frame)
// in the same order. The feed comes first, so the bars are drawn over it. "GameManager" comes
// after every area whose components change the state from their frame work (the booster steps
// the eCPM), so the status line it fills shows those changes in the same frame; the publishing
// screen comes after it, so its start-up prices the videos the game state has just loaded, and
// the revenue area, whose button it wires, follows it. The profile puts its texts on
// "GameManager" and comes before the bar, which takes its layer. The bottom bar, the popups and the
// layout change no state; they come after the areas whose panels, badges and buttons they take.
// The tutorial comes after the publishing screen, whose reports reach it within the same frame.
// One area a line.
// clang-format off
constexpr AreaBuilder kAreas[] = {
    BuildAudioPlayers,
    BuildFeed,
    BuildStatusLine,
    BuildTotalsPopup,
    BuildUpgradesPanel,
    BuildDealsPanel,
    BuildBooster,
    BuildBonuses,
    BuildCommentsPanel,
    BuildOfflinePopup,
    BuildGameManager,
    BuildPublishScreen,
    BuildRevenue,
    BuildAds,
    BuildProfile,
    BuildBottomBar,
    BuildStatisticsPopup,
    BuildTransferPopups,
    BuildSettingsPopup,
    BuildInfoPanels,
    BuildServices,
    BuildTutorial,
    BuildPrivacyPopups,
    BuildBackupOfferPopup,
    BuildCelebration,
    BuildScreenLayout,
    BuildKeyboard,
};
// clang-format on

GameObject& BuildCanvas(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>().background = look::kBackground;
    GameObject& canvas = scene.CreateObject("Canvas");
    const Screen& screen = scene.platform().screen;
    // Nothing covers the camera's colour: the bottom bar sets it for the open panel. The areas
    // are laid out for a screen 1080 pixels across; the canvas scales them to this one's width.
    canvas.transform.size = LayoutSize(screen);
    const float scale = LayoutScale(screen);
    canvas.transform.scale = {scale, scale, 1};
    return canvas;
}

}  // namespace

void BuildGameScene(Scene& scene, const ContentData& content) {
    const AreaContext area{scene, content, Language(scene.platform().prefs), BuildCanvas(scene)};
    for (AreaBuilder build : kAreas)
        build(area);
}
