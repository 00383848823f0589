// The window's mouse, touch, wheel and keyboard turned into the game's input. Points are
// mapped through the letterbox into virtual pixels; the mouse is a finger (its left button
// presses), the wheel scrolls the scroll view under the pointer, typing goes to the input
// field last tapped, and without one the keys play (Space, Enter, the arrows, Page Up/Down,
// Escape).
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"

class Engine;
class InputField;
struct Letterbox;
union SDL_Event;

class SdlInput {
public:
    explicit SdlInput(Engine& engine) : engine_(engine) {}

    // Feeds one event of the window.
    void Handle(const SDL_Event& event, const Letterbox& view);

    // The object of the control held down now (not dragged), or 0.
    uint64_t pressedControl() const { return pressed_; }
    // The object of the input field typed into, or 0.
    uint64_t focusedField() const { return focused_; }

private:
    // The keys that play (platform/core/input.h); a key held down repeats only the swipes.
    void PlayKey(int32_t sym, bool repeated);
    void Down(Vec2 screen, const Letterbox& view);
    void Move(Vec2 screen, const Letterbox& view);
    void Up(Vec2 screen, const Letterbox& view);
    void Wheel(Vec2 screen, Vec2 amount);
    void Type(const char* typed);
    void EraseLast();
    void FocusAt(Vec2 screen);
    void Unfocus();
    InputField* Focused() const;

    Engine& engine_;
    bool down_ = false;
    int64_t finger_ = -1;  // the touch that acts as the finger, while one is down
    uint64_t pressed_ = 0;
    uint64_t focused_ = 0;
};
