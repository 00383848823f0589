#include "content/areas.h"
#include "content/look.h"
#include "content/video_card.h"
#include "platform/particles.h"
#include "videos/video_swipe.h"

using namespace look;

// The home panel: the feed of video cards filling the screen under the status line, the heart
// burst of the cards' heart buttons, and the button that opens the publishing screen.
void BuildFeed(const AreaContext& area) {
    const Vec2 screen = area.canvas.transform.size;
    GameObject& home = Area(area.canvas, "HomePanel", kCentre, {0, 0}, screen);

    // The feed rests at local y 0: card i sits i screen heights below it.
    GameObject& feed = Area(home, "VideoSwipe", kCentre, {0, 0}, screen);
    auto& swipe = feed.AddComponent<VideoSwipe>();
    swipe.vidPrefab = VideoCardPrefab(area);

    GameObject& hearts = Area(home, "ParticleSystemHearth", kCentre, {0, 0}, {10, 10});
    auto& burst = hearts.AddComponent<ParticleSystem>();
    burst.duration = 0.6f;
    burst.look.burst = 24;
    burst.look.rate = 0;
    burst.look.color = kAccent;
    burst.look.size = 30;

    // A round "+" at the foot of the feed, above the ad banner, opens the publishing screen
    // (wired with it).
    Image& open =
        Filled(home, "PublishOpen", kBottom, {0, kBannerStrip + 110}, {150, 150}, kAccent);
    open.cornerRadius = 75;
    open.gameObject().AddComponent<Button>();
    Image& plus = Filled(open.gameObject(), "PublishOpenIcon", kCentre, {0, 0}, {70, 70}, kInk);
    plus.sprite = "icon:plus";
    plus.raycastTarget = false;
}
