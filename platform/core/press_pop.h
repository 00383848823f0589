// The short pop a control gives when it is pressed: its scale dips a little under its size and
// springs back, over a fifth of a second. Only the scale moves, so a control that code or a
// layout places anywhere stays where it is put; at rest the component takes no frame time.
#pragma once

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class Button;

class PressPop : public Component {
public:
    std::string_view Kind() const override { return "PressPop"; }

    // Plays the pop from its start; a press during a pop starts it again from the size the
    // control has at rest. Nothing moves while the player asks for reduced motion.
    void Play();
    bool playing() const { return playing_; }

    void Start() override;
    void Update(float dt) override;

    static constexpr float kSeconds = 0.2f;
    static constexpr float kDip = 0.9f;  // the smallest the control gets, of its size

private:
    Vec3 rest_{1, 1, 1};
    float elapsed_ = 0;
    bool playing_ = false;
};

// Makes the control pop when pressed. A control with an animator of its own is left as it is:
// its animation answers the press, and two tweens of one scale would fight.
void GivePressPop(Button& button);
