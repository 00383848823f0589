// The small "+N views" that rises from the point of a tap on a video and removes itself after
// DestroyTime seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class SaveScript;

class FloatingText : public Component {
public:
    std::string_view Kind() const override { return "FloatingText"; }
    std::vector<Field> PublicFields() override;

    // Tells the gain per tap and schedules its own removal.
    void Start() override;

    float DestroyTime = 1;
    // The word after the gain, per language ("+25 views").
    std::vector<std::string> views_s{"views", "wyświetleń"};

private:
    SaveScript* GameManager = nullptr;
};
