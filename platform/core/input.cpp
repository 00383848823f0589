/*
 * Turns finger events into button presses or drags. PointerDown records the press and the object a
 * drag would move; PointerMove makes it a drag once it has gone far enough; PointerUp ends the
 * drag or taps, unless Advance has already pressed a repeating control. Taps go through one hit
 * test, TopmostAt, and climb from the object found to a button. State from one press is reset at
 * the next PointerDown.
 */
#include "platform/core/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/comfort.h"
#include "platform/core/layout.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/platform.h"

// A press that moves further than this, in virtual pixels, is a drag rather than a tap.
static constexpr float kDragThreshold = 20;

// On a 1080 by 1920 screen, the point (540, 960) becomes (0, 0) and the corner (0, 0) becomes
// (-540, -960).
Vec3 Input::ScreenToWorld(Vec2 screen) const {
    return {screen.x - screen_.x / 2, screen.y - screen_.y / 2, 0};
}

Vec2 Input::WorldToScreen(Vec2 world) const {
    return {world.x + screen_.x / 2, world.y + screen_.y / 2};
}

GameObject* Input::TopmostAt(Vec2 screen) const {
    if (!scene_) return nullptr;
    const Vec3 world = ScreenToWorld(screen);
    return ::TopmostAt(*scene_, screen_, {world.x, world.y});
}

// Only the topmost object and its parents are asked, so an object that takes taps and has no
// button above it blocks a button lying behind it.
Button* Input::ControlAt(Vec2 screen) const {
    // The tap goes to the nearest button at or above what was hit.
    for (GameObject* o = TopmostAt(screen); o; o = o->parent())
        if (auto* button = o->GetComponent<Button>()) return button;
    return nullptr;
}

static DragHandler* HandlerOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* handler = dynamic_cast<DragHandler*>(c.get())) return handler;
    return nullptr;
}

GameObject* Input::DragObjectAt(Vec2 screen) const {
    for (GameObject* o = TopmostAt(screen); o; o = o->parent())
        if (HandlerOn(*o)) return o;
    return nullptr;
}

// Looked up afresh at each call, since a handler may destroy the object; id 0 stands for no
// object.
DragHandler* Input::DragTarget() const {
    GameObject* object = scene_ && dragObject_ ? scene_->FindById(dragObject_) : nullptr;
    return object ? HandlerOn(*object) : nullptr;
}

bool Input::Tap(Vec2 screen) {
    lastTouch_ = screen;
    Button* button = ControlAt(screen);
    return button && button->Press();
}

// Both spaces have the same scale, so only the corner moves. The area is not cut to the masks or
// scroll views around the object.
Rect Input::AreaOf(const GameObject& object) const {
    const Rect world = PlacementOf(object, screen_).rect;
    const Vec2 corner = WorldToScreen({world.x, world.y});
    return {corner.x, corner.y, world.width, world.height};
}

bool Input::Press(Button& button) {
    if (scene_) lastTouch_ = AreaOf(button.gameObject()).Centre();
    return button.Press();
}

bool Input::Reaches(const Button& button) const {
    return ControlAt(AreaOf(button.gameObject()).Centre()) == &button;
}

bool Input::TapCentre(Button& button, GameObject*& cover) {
    const Vec2 centre = AreaOf(button.gameObject()).Centre();
    cover = nullptr;
    if (ControlAt(centre) != &button) {
        // May be an object without a button, such as a plain image that takes taps.
        cover = TopmostAt(centre);
        return false;
    }
    Tap(centre);
    return true;
}

void Input::PointerDown(Vec2 screen) {
    lastTouch_ = pressPosition_ = screen;
    down_ = true;
    dragging_ = false;
    heldFor_ = 0;
    repeated_ = false;
    GameObject* target = DragObjectAt(screen);
    dragObject_ = target ? target->id() : 0;
}

void Input::PointerMove(Vec2 screen) {
    if (!down_) return;
    lastTouch_ = screen;
    if (!dragging_) {
        // From (100, 100) to (112, 116) is a distance of 20, which already counts as a drag.
        if (std::hypot(screen.x - pressPosition_.x, screen.y - pressPosition_.y) < kDragThreshold)
            return;
        // Set even when nothing follows the drag, so a finger that slid away does not tap when it
        // lifts.
        dragging_ = true;
        if (DragHandler* target = DragTarget()) target->OnBeginDrag({pressPosition_, screen});
    }
    // The move that starts a drag also arrives here, so OnBeginDrag is followed at once by OnDrag
    // with the same points.
    if (DragHandler* target = DragTarget()) target->OnDrag({pressPosition_, screen});
}

void Input::PointerUp(Vec2 screen) {
    if (!down_) return;
    down_ = false;
    if (dragging_) {
        lastTouch_ = screen;
        if (DragHandler* target = DragTarget()) target->OnEndDrag({pressPosition_, screen});
        dragging_ = false;
    } else if (!repeated_) {
        // Taps where the finger went down, so a small slip before lifting does not hit a
        // neighbour.
        Tap(pressPosition_);
    }
    // Cleared last, because DragTarget needs it to deliver OnEndDrag.
    dragObject_ = 0;
}

void Input::PressKey(Key key) {
    if (!scene_ || down_) return;
    for (KeyHandler* handler : scene_->FindComponents<KeyHandler>())
        handler->OnKey(key);
}

bool Input::KeyNamed(std::string_view name, Key& key) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"tap", Key::kTap}, {"newer", Key::kNewer}, {"older", Key::kOlder}, {"back", Key::kBack}};
    for (const auto& [known, named] : kNames)
        if (name == known) {
            key = named;
            return true;
        }
    return false;
}

// At 5 presses a second, a frame of 0.5 s presses twice and carries 0.1 s over. Time counts only
// while a repeating control lies under the press point.
void Input::Advance(float dt) {
    if (!down_ || dragging_ || !scene_) return;
    const float rate = scene_->platform().comfort.heldTapsPerSecond;
    Button* button = rate > 0 ? ControlAt(pressPosition_) : nullptr;
    if (!button || !button->repeatsWhenHeld) return;
    heldFor_ += dt;
    // A slow frame makes up the presses it held, as a finger tapping through it would.
    for (int presses = 0; heldFor_ >= 1 / rate && presses < 8; ++presses) {
        heldFor_ -= 1 / rate;
        repeated_ = true;
        // Runs the hit test again for each press, so if the last one closed or covered the
        // control, the next goes to what is there now.
        Tap(pressPosition_);
    }
    // After the limit of 8 presses, at most one period is carried over, so a long stall does not
    // go on pressing through the frames after it.
    heldFor_ = std::min(heldFor_, 1 / rate);
}
