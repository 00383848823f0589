#include "content/scene.h"

#include "content/areas.h"
#include "content/look.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace {

// The areas of the screen in the order they are built. This order is also the update order:
// components run their Update in the order they were made, so an area listed later sees the
// work of the earlier ones in the same frame. "GameManager" comes last, so the status line it
// fills shows every change made by the other areas' components in that frame.
constexpr AreaBuilder kAreas[] = {
    BuildAudioPlayers,
    BuildStatusLine,
    BuildTotalsPopup,
    BuildGameManager,
};

GameObject& BuildCanvas(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>().background = look::kBackground;
    GameObject& canvas = scene.CreateObject("Canvas");
    const Screen& screen = scene.platform().screen;
    canvas.transform.size = {float(screen.width()), float(screen.height())};
    Filled(canvas, "Background", look::kCentre, {0, 0}, canvas.transform.size, look::kBackground)
        .raycastTarget = false;
    return canvas;
}

}  // namespace

void BuildGameScene(Scene& scene, const ContentData& content) {
    const AreaContext area{scene, content, scene.platform().prefs.GetInt("language", 0),
                           BuildCanvas(scene)};
    for (AreaBuilder build : kAreas)
        build(area);
}
