#include "economy/e_cpm.h"

#include <cmath>

#include "platform/core/particles.h"
#include "state/save_script.h"

namespace {

// The eCPM the booster never drains below.
constexpr float kBaseECPM = 0.5f;
constexpr float kStep = 0.1f;
constexpr float kGoalGrowth = 1.25f;
constexpr float kIdleSeconds = 3;
constexpr float kDrainSeconds = 0.2f;

// Goals are whole numbers; a half goes to the even neighbour (232.5 gives 232).
float RoundGoal(float goal) {
    return std::nearbyint(goal);
}

}  // namespace

void eCPM::Start() {
    GameObject* manager = scene().Find("GameManager");
    GameManager = manager ? manager->GetComponent<SaveScript>() : nullptr;
    GameObject* effect = scene().Find("HomeParticles");
    ps = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
}

void eCPM::Update(float dt) {
    Handler(dt);
}

void eCPM::Click() {
    isCounting = true;
    if (ps && !ps->IsPlaying()) ps->Play();
    timer = kIdleSeconds;
    clicks += 1;
    if (clicks < toNext) return;
    // A full bar: one step up, and the bar starts again with this tap in it.
    clicks = 1;
    if (GameManager) GameManager->eCPM += kStep;
    toNext = RoundGoal(toNext * kGoalGrowth);
}

void eCPM::Handler(float dt) {
    if (progressBar) progressBar->transform.scale = {clicks / toNext, 1, 0};
    if (isCounting) timer -= dt;
    if (timer > 0) return;
    // A drain step.
    clicks -= 1;
    timer = kDrainSeconds;
    if (ps && ps->IsPlaying()) ps->Stop();
    if (clicks > 0) return;
    // The bar is empty: at the base it rests, above it the eCPM steps down to a full bar of
    // the lower goal.
    if (!GameManager || GameManager->eCPM <= kBaseECPM) {
        isCounting = false;
        return;
    }
    toNext = RoundGoal(toNext / kGoalGrowth);
    clicks = toNext;
    GameManager->eCPM -= kStep;
}
