// The eCPM booster: fast tapping raises the salary rate. Every tap on a video fills a bar; a full
// bar adds 0.1 to the eCPM of the game state and sets a goal a quarter higher. Three seconds
// after the last tap the bar drains, a tap every 0.2 seconds, and each time it runs empty the
// eCPM falls back by 0.1 and the lower goal returns, down to the base of 0.5. It lives on "eCPM";
// the effect of "HomeParticles" plays while the player taps. Nothing of it is stored.
#pragma once

#include "platform/core/scene.h"
#include "videos/card_links.h"

class ParticleSystem;
class SaveScript;

class eCPM : public Component, public TapBooster {
public:
    std::string_view Kind() const override { return "eCPM"; }

    void Start() override;
    void Update(float dt) override;

    // Counts one tap on a video.
    void Click() override;
    // The bar follows the taps; after three seconds without one it drains.
    void Handler(float dt);

    // Taps needed to fill the bar for the next step, taps in it, and whether it is active.
    float ToNext() const { return toNext; }
    float Clicks() const { return clicks; }
    bool IsCounting() const { return isCounting; }

    SaveScript* GameManager = nullptr;  // found before the first frame
    // ---- set in the scene ----
    GameObject* progressBar = nullptr;  // its horizontal scale shows clicks / toNext

private:
    ParticleSystem* ps = nullptr;  // "HomeParticles"
    float toNext = 20;
    float clicks = 0;
    float timer = 3;
    bool isCounting = false;
};
