// Touch input: the last touch point, screen to world conversion, taps on controls and drags.
// Backends and test scripts feed it; game code reads the last touch and receives drags.
//
// Screen points are virtual screen pixels, origin bottom-left, y up.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/geometry.h"

class Button;
class GameObject;
class Scene;

struct PointerEvent {
    Vec2 pressPosition;  // screen point where the finger went down
    Vec2 position;       // screen point where it is now
};

// Implemented by a component that follows drags that start on its object.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// The keys that play the game, as the window reads them from the keyboard and a script
// presses them: tap the video in view (Space, Enter), swipe to the newer or the older video
// (Up or Page Up, Down or Page Down), and close what is on top (Escape).
enum class Key { kTap, kNewer, kOlder, kBack };

// Implemented by a component that answers the keys.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual void OnKey(Key key) = 0;
};

class Input {
public:
    Input(int screenWidth, int screenHeight) : screen_{float(screenWidth), float(screenHeight)} {}

    // The scene taps and drags go to.
    void SetScene(Scene* scene) { scene_ = scene; }

    Vec2 lastTouch() const { return lastTouch_; }
    // A screen point in world units (origin at the screen's centre), depth 0.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    // A tap at a screen point presses the topmost control there. True if one was pressed.
    bool Tap(Vec2 screen);
    // Presses a control directly, as if a tap on its centre reached it past anything over it.
    bool Press(Button& button);
    // A tap on the control's centre through the hit test, as a finger makes it; true when it
    // reached the control (which ignores it when it cannot be pressed). When the tap would
    // reach anything else (a popup, an overlay, another control), nothing is pressed and
    // cover is what it would reach (null: nothing takes taps there).
    bool TapCentre(Button& button, GameObject*& cover);
    // Whether a tap on the control's centre would reach it (pressable or not).
    bool Reaches(const Button& button) const;
    // The control a tap here would press, or null.
    Button* ControlAt(Vec2 screen) const;
    // The topmost object that takes taps at a screen point, or null.
    GameObject* TopmostAt(Vec2 screen) const;

    // A drag: the finger goes down, moves, and comes up.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    bool dragging() const { return dragging_; }
    // The frame's time passing under a finger that rests on a control which repeats when held:
    // it is pressed at the player's rate, and lifting the finger then presses it no more.
    void Advance(float dt);

    // A key reaches every key handler of the scene. Ignored while a finger is down.
    void PressKey(Key key);
    // The names scripts use for the keys: tap, newer, older, back. False for another name.
    static bool KeyNamed(std::string_view name, Key& key);

    // An object's area, in screen points.
    Rect AreaOf(const GameObject& object) const;

private:
    // The drag handler a press here would drag, with the object that holds it.
    GameObject* DragObjectAt(Vec2 screen) const;
    // The handler of the current drag, if its object still exists.
    DragHandler* DragTarget() const;

    Scene* scene_ = nullptr;
    Vec2 screen_;
    Vec2 lastTouch_;
    Vec2 pressPosition_;
    bool down_ = false;
    bool dragging_ = false;
    float heldFor_ = 0;        // seconds since the finger went down or last repeated a press
    bool repeated_ = false;    // the held finger has pressed its control already
    uint64_t dragObject_ = 0;  // by id: the object may be destroyed mid-drag
};
