/*
 * Turns SDL events into pointer, key, scroll and text calls on the engine, following one pointer
 * at a time. Mouse and finger both go through Down, Move and Up in screen coordinates; down_ marks
 * a press under way and finger_ the finger that holds it, -1 for none. A release that was not a
 * drag sets the text focus, which decides whether keys edit a field or play the game. The pressed
 * control and the focused field are kept as object ids, 0 for none, and the field is looked up
 * again at each edit.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/letterbox.h"
#include "platform/core/ui.h"

namespace {

// World units one notch of the wheel scrolls.
constexpr float kWheelStep = 120;

// Keeps a drag that leaves the picture on its edge: on a screen 450 wide, x = -20 becomes 0 and
// 470 becomes 450.
Vec2 Clamped(Vec2 p, const Letterbox& view) {
    return {std::clamp(p.x, 0.f, view.screen.x), std::clamp(p.y, 0.f, view.screen.y)};
}

template <typename T>
T* ComponentAtOrAbove(GameObject* object) {
    // The object itself is tried first, then its parents, so the nearest match wins; a null object
    // gives null.
    for (GameObject* o = object; o; o = o->parent())
        if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, const Letterbox& view) {
    const Vec2 window = view.Window();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own as well; their copies as mouse events are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Down(view.WindowToScreen({float(event.button.x), float(event.button.y)}), view);
            else
                Up(view.WindowToScreen({float(event.button.x), float(event.button.y)}), view);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) return;
            Move(view.WindowToScreen({float(event.motion.x), float(event.motion.y)}), view);
            return;
        case SDL_FINGERDOWN:
            if (finger_ >= 0 || down_) return;
            finger_ = event.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: 0.5 across a window 450 wide
            // is 225.
            Down(view.WindowToScreen({event.tfinger.x * window.x, event.tfinger.y * window.y}),
                 view);
            // Down refused the touch, so the finger is let go; kept, it would block other fingers
            // and mouse motion until it lifted.
            if (!down_) finger_ = -1;
            return;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.fingerId != finger_) return;
            const Vec2 at =
                view.WindowToScreen({event.tfinger.x * window.x, event.tfinger.y * window.y});
            if (event.type == SDL_FINGERMOTION) {
                Move(at, view);
            } else {
                Up(at, view);
                finger_ = -1;
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its amounts negated; this turns them back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Wheel(view.WindowToScreen({float(event.wheel.mouseX), float(event.wheel.mouseY)}),
                  {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return;
        }
        case SDL_TEXTINPUT:
            Type(event.text.text);
            return;
        case SDL_KEYDOWN:
            if (!focused_) {
                PlayKey(event.key.keysym.sym, event.key.repeat != 0);
                return;
            }
            if (event.key.keysym.sym == SDLK_BACKSPACE) EraseLast();
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE)
                Unfocus();
            return;
        default:
            return;
    }
}

void SdlInput::PlayKey(int32_t sym, bool repeated) {
    Key key;
    switch (sym) {
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // A held key is one tap: the game is played by tapping, not by leaning on a key.
            if (repeated) return;
            key = Key::kTap;
            break;
        case SDLK_UP:
        case SDLK_PAGEUP:
            // Repeats pass here, so a held key keeps stepping.
            key = Key::kNewer;
            break;
        case SDLK_DOWN:
        case SDLK_PAGEDOWN:
            key = Key::kOlder;
            break;
        case SDLK_ESCAPE:
            if (repeated) return;
            key = Key::kBack;
            break;
        default:
            return;
    }
    // A key pressed while the pointer is down is dropped.
    if (!down_) engine_.input.PressKey(key);
}

void SdlInput::Down(Vec2 screen, const Letterbox& view) {
    if (down_ || !view.OnScreen(screen)) return;  // a press on a bar is no touch
    down_ = true;
    engine_.input.PointerDown(screen);
    Button* control = engine_.input.ControlAt(screen);
    pressed_ = control && control->CanPress() ? control->gameObject().id() : 0;
}

void SdlInput::Move(Vec2 screen, const Letterbox& view) {
    if (!down_) return;
    engine_.input.PointerMove(Clamped(screen, view));
    // Only Down sets pressed_, so a press that became a drag stays unmarked until the next one.
    if (engine_.input.dragging()) pressed_ = 0;
}

void SdlInput::Up(Vec2 screen, const Letterbox& view) {
    if (!down_) return;
    down_ = false;
    pressed_ = 0;
    // Read before PointerUp, while the drag state still belongs to this press.
    const bool tapped = !engine_.input.dragging();
    engine_.input.PointerUp(Clamped(screen, view));
    if (tapped) FocusAt(engine_.input.lastTouch());
}

void SdlInput::Wheel(Vec2 screen, Vec2 amount) {
    if (auto* scroll = ComponentAtOrAbove<ScrollView>(engine_.input.TopmostAt(screen)))
        scroll->ScrollBy({-amount.x * kWheelStep, -amount.y * kWheelStep});
}

void SdlInput::FocusAt(Vec2 screen) {
    auto* field = ComponentAtOrAbove<InputField>(engine_.input.TopmostAt(screen));
    // A tap outside a field, or on one that is not interactable, ends the typing.
    if (!field || !field->interactable) {
        Unfocus();
        return;
    }
    focused_ = field->gameObject().id();
    SDL_StartTextInput();
}

void SdlInput::Unfocus() {
    if (!focused_) return;
    focused_ = 0;
    SDL_StopTextInput();
}

InputField* SdlInput::Focused() const {
    GameObject* object = focused_ ? engine_.scene.FindById(focused_) : nullptr;
    // A field whose object is gone or inactive takes no typing or erasing.
    if (!object || !object->activeInHierarchy()) return nullptr;
    return object->GetComponent<InputField>();
}

void SdlInput::Type(const char* typed) {
    if (InputField* field = Focused()) field->SetTextAsTyped(field->text + typed);
}

void SdlInput::EraseLast() {
    InputField* field = Focused();
    if (!field || field->text.empty()) return;
    std::string text = field->text;
    // Back over the continuation bytes to the start of the last character.
    size_t at = text.size() - 1;
    // For "é", bytes C3 A9, A9 is a continuation byte, so at steps back to C3 and both bytes go.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
    field->SetTextAsTyped(text);
}
