/*
 * Keeps parameters in a flat list searched by name, and restarts the state clock on Play.
 */
#include "platform/animation.h"

void Animator::Set(std::string_view name, Value value) {
    for (auto& p : parameters_)
        if (p.name == name) {
            // The new value may have another type, which then decides which getter can read it.
            p.value = value;
            return;
        }
    parameters_.push_back({std::string(name), value});
}

const Animator::Value* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p.value;
    return nullptr;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* value = Find(name);
    // The type is tested first because std::get throws on a mismatch.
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

void Animator::Play(std::string_view state) {
    state_ = state;
    // Replaying the current state restarts it too.
    stateTime_ = 0;
}
