#include "content/areas.h"
#include "content/look.h"
#include "economy/e_cpm.h"
#include "platform/core/particles.h"

using namespace look;

// The eCPM booster "eCPM": a bar along the foot of the eCPM card that fills with taps on videos,
// and "HomeParticles", sparks from the bar while the player keeps tapping.
void BuildBooster(const AreaContext& area) {
    GameObject& card = *area.scene.Find("bECPM");
    const Vec2 bar{card.transform.size.x - 40, 8};
    Image& track = Filled(card, "eCPM", kBottom, {0, 9}, bar, kHairline);
    track.cornerRadius = 4;
    track.raycastTarget = false;
    Image& fill = Filled(track.gameObject(), "eCPMBar", {0, 0.5f}, {0, 0}, bar, kGold);
    fill.cornerRadius = 4;
    fill.raycastTarget = false;
    fill.gameObject().transform.pivot = {0, 0.5f};
    fill.gameObject().transform.scale = {0, 1, 0};
    track.gameObject().AddComponent<eCPM>().progressBar = &fill.gameObject();

    GameObject& sparks = Area(card, "HomeParticles", kBottom, {0, 9}, {10, 10});
    auto& particles = sparks.AddComponent<ParticleSystem>();
    particles.loop = true;
    particles.look.rate = 24;
    particles.look.lifetime = 0.6f;
    particles.look.speed = 160;
    particles.look.size = 14;
    particles.look.color = kGold;
}
