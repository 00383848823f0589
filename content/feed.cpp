#include "content/areas.h"
#include "content/look.h"
#include "content/video_card.h"
#include "platform/core/particles.h"
#include "videos/video_swipe.h"

using namespace look;

// The home panel "VideoCanvas": the feed of video cards filling the screen under the status
// line and the heart burst of the cards' heart buttons. The bottom bar shows it on home and
// hides it behind the other panels; the bar's new-video button opens the publishing screen.
void BuildFeed(const AreaContext& area) {
    const Vec2 screen = area.canvas.transform.size;
    GameObject& home = Area(area.canvas, "VideoCanvas", kCentre, {0, 0}, screen);
    home.AddComponent<PanelLayer>();

    // The feed rests at local y 0: card i sits i screen heights below it.
    GameObject& feed = Area(home, "VideoSwipe", kCentre, {0, 0}, screen);
    auto& swipe = feed.AddComponent<VideoSwipe>();
    swipe.vidPrefab = VideoCardPrefab(area);

    // The "+N views" of the taps, over the feed and under the bars, the panels and the popups.
    Area(home, "FloatingTexts", kCentre, {0, 0}, screen);

    GameObject& hearts = Area(home, "ParticleSystemHearth", kCentre, {0, 0}, {10, 10});
    auto& burst = hearts.AddComponent<ParticleSystem>();
    burst.duration = 0.6f;
    burst.look.burst = 24;
    burst.look.rate = 0;
    burst.look.color = kAccent;
    burst.look.size = 30;
}
