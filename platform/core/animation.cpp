/*
 * Turns parameters and the playing state into one pose and writes it to the object's transform and
 * CanvasGroup. Update advances the times, restarts toggles whose parameter has flipped, applies
 * the combined pose and lets updates sleep once all tweens have ended; setting a parameter or
 * playing a state wakes them. Poses are relative to the transform recorded in Start, so nothing is
 * written before then.
 */
#include "platform/core/animation.h"

#include <algorithm>

#include "platform/core/ui.h"

// Progress is held to 0..1 first, so a late frame cannot run past the end; every curve gives 0 at
// 0 and 1 at 1.
float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // The second half mirrors the first: 0.25 gives 0.0625 and 0.75 gives 0.9375, and both
            // halves meet at 0.5.
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::OutBack: {
            // Overshoots by about a tenth before it settles: the pop of a pressed button.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// OutBack passes a t above 1, which carries offset and scale beyond b on purpose; opacity is
// clamped because it has no meaning outside 0..1.
Pose Lerp(const Pose& a, const Pose& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {{mix(a.offset.x, b.offset.x), mix(a.offset.y, b.offset.y)},
            {mix(a.scale.x, b.scale.x), mix(a.scale.y, b.scale.y)},
            std::clamp(mix(a.alpha, b.alpha), 0.f, 1.f)};
}

Pose Compose(const Pose& a, const Pose& b) {
    return {{a.offset.x + b.offset.x, a.offset.y + b.offset.y},
            {a.scale.x * b.scale.x, a.scale.y * b.scale.y},
            a.alpha * b.alpha};
}

// ---- parameters and states ---------------------------------------------------------------

void Animator::Set(std::string_view name, Value value) {
    for (auto& p : parameters_)
        if (p.name == name) {
            p.value = value;
            WakeUpdates();
            return;
        }
    parameters_.push_back({std::string(name), value});
    WakeUpdates();
}

// The pointer leads into parameters_, so it holds only until a new parameter is added.
const Animator::Value* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p.value;
    return nullptr;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* value = Find(name);
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

int Animator::GetInteger(std::string_view name) const {
    const auto* value = Find(name);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const auto* value = Find(name);
    return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.f;
}

// Compares with the zero value of whichever type is held: false, 0 and 0.0 read false, while -1
// reads true, as does 0.5.
bool Animator::ReadsTrue(std::string_view name) const {
    const auto* value = Find(name);
    return value && std::visit([](auto v) { return v != decltype(v){}; }, *value);
}

// Playing the current state again restarts it. A name no tween was added for is kept, but adds
// nothing to the pose.
void Animator::Play(std::string_view state) {
    state_ = state;
    stateTime_ = 0;
    WakeUpdates();
}

// ---- tweens ------------------------------------------------------------------------------

Pose Animator::ToggleMotion::Now() const {
    const Pose& to = on ? toggle.on : toggle.off;
    // Also keeps a duration of zero from reaching the division; such a toggle switches at once.
    if (toggle.duration <= 0 || elapsed >= toggle.duration) return to;
    return Lerp(from, to, Eased(toggle.ease, elapsed / toggle.duration));
}

Pose Animator::StateMotion::At(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    // Finds the first key later than time, so time lies at or after a and the divisor is above
    // zero. With keys at 0 and 0.4, time 0.1 is progress 0.25, shaped by the later key's ease. Of
    // two keys at the same time, the second takes over from that moment.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time < b.time)
            return Lerp(a.pose, b.pose, Eased(b.ease, (time - a.time) / (b.time - a.time)));
    }
    return keys.back().pose;
}

// Checking the end poses is enough: a blend between two opacities of 1 stays at 1. An existing
// group is reused before one is added.
void Animator::NeedsGroupFor(const Pose& pose) {
    if (pose.alpha == 1 || group_) return;
    group_ = gameObject().GetComponent<CanvasGroup>();
    if (!group_) group_ = &gameObject().AddComponent<CanvasGroup>();
}

void Animator::AddToggle(Toggle toggle) {
    NeedsGroupFor(toggle.on);
    NeedsGroupFor(toggle.off);
    ToggleMotion motion;
    motion.toggle = std::move(toggle);
    // If the parameter already reads true, the first Update sees a change and tweens to the on
    // pose.
    motion.elapsed = motion.toggle.duration;  // settled at off
    toggles_.push_back(std::move(motion));
}

void Animator::AddState(std::string state, std::vector<Keyframe> keys) {
    for (const auto& key : keys)
        NeedsGroupFor(key.pose);
    states_.push_back({std::move(state), std::move(keys)});
}

Pose Animator::pose() const {
    Pose pose;
    for (const auto& motion : toggles_)
        pose = Compose(pose, motion.Now());
    // Entries added under the same state name all play together.
    for (const auto& motion : states_)
        if (motion.state == state_) pose = Compose(pose, motion.At(stateTime_));
    return pose;
}

void Animator::Start() {
    // Must be taken before the first pose is applied, or that pose would count as part of the
    // resting place.
    rest_ = gameObject().transform;
    started_ = true;
    ApplyPose();
}

void Animator::Update(float dt) {
    stateTime_ += dt;
    for (auto& motion : toggles_) {
        const bool on = ReadsTrue(motion.toggle.parameter);
        if (on != motion.on) {
            // Now() reads on and elapsed, so the current pose has to be saved before either
            // changes. A toggle reversed midway thus turns back without a jump, taking its full
            // duration again.
            motion.from = motion.Now();
            motion.on = on;
            motion.elapsed = 0;
        } else {
            motion.elapsed += dt;
        }
    }
    // Comes before the check for sleep, so that the final pose is written before updates stop.
    ApplyPose();
    // A controller at rest has nothing to do until a parameter changes or a state plays.
    if (Settled()) SleepUpdates();
}

bool Animator::Settled() const {
    for (const auto& motion : toggles_)
        if (motion.elapsed < motion.toggle.duration) return false;
    // A state without keys has no last key to wait for and counts as finished.
    for (const auto& motion : states_)
        if (motion.state == state_ && !motion.keys.empty() && stateTime_ < motion.keys.back().time)
            return false;
    return true;
}

void Animator::ApplyPose() {
    // A controller with no tweens leaves its object where game code puts it.
    if (!started_ || (toggles_.empty() && states_.empty())) return;
    const Pose now = pose();
    Transform& t = gameObject().transform;
    // Computed from rest_ each time, never from the current value, so offsets do not pile up over
    // frames. It also means that x, y and scale set from elsewhere are overwritten at the next
    // call.
    t.position.x = rest_.position.x + now.offset.x;
    t.position.y = rest_.position.y + now.offset.y;
    t.scale.x = rest_.scale.x * now.scale.x;
    t.scale.y = rest_.scale.y * now.scale.y;
    if (group_) group_->alpha = now.alpha;
}
