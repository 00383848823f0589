// The guide's pointer: an arrow that bobs toward the control the current pop-up speaks of, from
// the side the scene names (above it, pointing down, or below it, pointing up), so the player
// sees what to look at or press; with reduced motion it stands still. Hidden on a step that
// names no control and while that control is not showing. It lives on the guide's own object
// and goes with it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"

class Image;
class TutorialSteps;

class GuideMark : public Component {
public:
    std::string_view Kind() const override { return "GuideMark"; }

    // Places the arrow at the current step's control, or hides it.
    void Update(float dt) override;

    // The control a step points at, and from which side.
    struct Target {
        GameObject* control = nullptr;  // none: the step points at nothing
        bool fromAbove = true;
    };

    // ---- set in the scene ----
    const TutorialSteps* guide = nullptr;
    std::vector<Target> targets;  // step k points at targets[k - 1]
    Image* arrow = nullptr;       // a child of this object
    std::string downSprite;       // the arrow pointing down, and up
    std::string upSprite;
    float gap = 14;       // layout units between the control and the arrow's tip at its nearest
    float bob = 20;       // how far the arrow moves away and back
    float period = 0.9f;  // seconds of one bob

private:
    const Target* Current() const;
    float time_ = 0;
};
