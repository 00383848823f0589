/*
 * Animates a control's scale through a dip and back, with updates awake only during the pop. Play
 * records the resting scale and wakes them; Update restores that scale exactly at the end and
 * sleeps again.
 */
#include "platform/core/press_pop.h"

#include "platform/core/animation.h"
#include "platform/core/comfort.h"
#include "platform/core/ui.h"
#include "platform/platform.h"

void PressPop::Start() {
    // Play may have come before Start; sleeping then would freeze that pop.
    if (!playing_) SleepUpdates();
}

void PressPop::Play() {
    if (platform().comfort.reducedMotion) return;
    Transform& t = gameObject().transform;
    // Taken only at rest: a press in mid-pop would otherwise record the dipped scale, and the
    // control would shrink for good.
    if (!playing_) rest_ = t.scale;
    playing_ = true;
    elapsed_ = 0;
    WakeUpdates();
}

void PressPop::Update(float dt) {
    Transform& t = gameObject().transform;
    elapsed_ += dt;
    if (elapsed_ >= kSeconds) {
        t.scale = rest_;
        playing_ = false;
        SleepUpdates();
        return;
    }
    // Quickly down to the dip, then back with a little overshoot.
    const float down = kSeconds * 0.3f;
    // The halves meet at kDip: at 0.06 of 0.2 seconds both give 0.9.
    const float k =
        elapsed_ < down
            ? 1 + (kDip - 1) * Eased(Ease::OutCubic, elapsed_ / down)
            : kDip + (1 - kDip) * Eased(Ease::OutBack, (elapsed_ - down) / (kSeconds - down));
    t.scale = {rest_.x * k, rest_.y * k, rest_.z};
}

void GivePressPop(Button& button) {
    GameObject& object = button.gameObject();
    if (object.GetComponent<Animator>() || object.GetComponent<PressPop>()) return;
    auto& pop = object.AddComponent<PressPop>();
    button.feedback = [&pop] { pop.Play(); };
}
