// Animation controllers driven by named parameters and named states. Content describes what a
// controller does with them (which tweens play); game code only sets parameters and plays
// states, as popups do with "isOpened".
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene.h"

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
    void Update(float dt) override { stateTime_ += dt; }

private:
    void Set(std::string_view name, Value value);
    const Value* Find(std::string_view name) const;

    // A handful of parameters per controller: a flat list beats a map.
    std::vector<Parameter> parameters_;
    std::string state_;
    float stateTime_ = 0;
};
