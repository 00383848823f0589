// Animation controllers driven by named parameters and named states. Content describes what a
// controller does with them (which tweens play); game code only sets parameters and plays
// states, as popups do with "isOpened".
//
// A controller moves its own object relative to where the object stood when it started: an
// offset of the position, a factor on the scale and, through a CanvasGroup, the opacity of the
// subtree. Tweens run in Update, so a headless run moves objects exactly as the window does.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class CanvasGroup;

enum class Ease { Linear, InCubic, OutCubic, InOutCubic, OutBack };

// The eased progress for a linear progress t in [0, 1].
float Eased(Ease ease, float t);

// Where an animated object stands, relative to where it was built.
struct Pose {
    Vec2 offset;       // added to the position
    Vec2 scale{1, 1};  // multiplies the scale
    float alpha = 1;   // opacity of the subtree
    bool operator==(const Pose&) const = default;
};

// The pose a fraction t of the way from a to b (t may overshoot, as OutBack does).
Pose Lerp(const Pose& a, const Pose& b, float t);
// Both poses at once: offsets add, scales and opacities multiply.
Pose Compose(const Pose& a, const Pose& b);

// A parameter that switches between two poses: `on` while it reads true (a true bool, or a
// non-zero number), `off` otherwise. A change tweens from wherever the object stands.
struct Toggle {
    std::string parameter;
    Pose on;
    Pose off;
    float duration = 0.25f;
    Ease ease = Ease::OutCubic;
};

// A pose at a time since a state started; the ease says how it is reached from the previous.
struct Keyframe {
    float time = 0;
    Pose pose;
    Ease ease = Ease::Linear;
};

class Animator : public Component {
public:
    using Value = std::variant<bool, int, float>;
    struct Parameter {
        std::string name;
        Value value;
    };

    std::string_view Kind() const override { return "Animator"; }

    void SetBool(std::string_view name, bool value) { Set(name, value); }
    void SetInteger(std::string_view name, int value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    // An absent parameter, or one of another type, reads as false / 0.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Plays the named state from its start.
    void Play(std::string_view state);
    const std::string& state() const { return state_; }
    // Seconds since the current state started playing.
    float stateTime() const { return stateTime_; }

    const std::vector<Parameter>& parameters() const { return parameters_; }

    // Content's tweens. Each starts settled at its off pose; a pose with an opacity gives the
    // object a CanvasGroup if it has none.
    void AddToggle(Toggle toggle);
    // The poses a named state goes through (times rising); it holds the last one.
    void AddState(std::string state, std::vector<Keyframe> keys);
    // The object's pose now, all tweens together.
    Pose pose() const;

    void Start() override;
    void Update(float dt) override;

private:
    struct ToggleMotion {
        Toggle toggle;
        bool on = false;
        Pose from;
        float elapsed = 0;
        Pose Now() const;
    };
    struct StateMotion {
        std::string state;
        std::vector<Keyframe> keys;
        Pose At(float time) const;
    };

    void Set(std::string_view name, Value value);
    // Every tween has reached its pose and the state plays no more.
    bool Settled() const;
    const Value* Find(std::string_view name) const;
    bool ReadsTrue(std::string_view name) const;
    void NeedsGroupFor(const Pose& pose);
    void ApplyPose();

    // A handful of parameters per controller: a flat list beats a map.
    std::vector<Parameter> parameters_;
    std::string state_;
    float stateTime_ = 0;
    std::vector<ToggleMotion> toggles_;
    std::vector<StateMotion> states_;
    Transform rest_;  // where the object stood when the controller started
    bool started_ = false;
    CanvasGroup* group_ = nullptr;
};
