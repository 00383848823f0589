// The two-dimensional interface toolkit: text, images, buttons, input fields, panel layers and
// scroll views. These hold what is shown; a backend draws them in scene order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"

class RenderTexture;

enum class TextAlign { Left, Centre, Right };

// A text element. Rich text understands <b>, <i>, <color=...> and <size=...>.
class Text : public Component {
public:
    std::string_view Kind() const override { return "Text"; }

    std::string text;
    float fontSize = 40;
    Color color{0, 0, 0, 1};
    TextAlign alignment = TextAlign::Centre;
    bool bold = false;
    bool richText = true;
};

// A picture from the game's sprites, tinted by a colour.
//
// Icons are sprites too: "icon:NAME" shows that icon of the game's icon font, as large as fits
// the area and tinted by the colour. Names: heart, heart-o (its outline), eye, user, dollar,
// video-camera, bell, share, trophy, comment, link, lock, plus, close, home, rocket, envelope,
// circle-thin (a ring), cog, globe, music, volume-up, facebook, shield, times (a cross),
// info-circle, instagram, youtube-play, pencil, wifi, gamepad, star, chevron-left, camera,
// history, clipboard, copy, font, hand-o-up, eye-slash (platform/core/icons.cpp maps them). Any
// other name is a
// picture file in the assets' sprites folder ("coin" is sprites/coin.png).
class Image : public Component {
public:
    std::string_view Kind() const override { return "Image"; }

    std::string sprite;  // empty: a plain rectangle of the colour
    Color color;
    bool preserveAspect = false;
    float cornerRadius = 0;
    // Takes taps: a panel's background keeps them from the controls beneath it.
    bool raycastTarget = true;
};

// An image that shows a render target, such as a playing clip.
class RawImage : public Component {
public:
    std::string_view Kind() const override { return "RawImage"; }

    RenderTexture* texture = nullptr;
    Color color;
    bool raycastTarget = true;
};

// A pressable control. Each listener carries the name of the operation it calls
// ("VideoHandler.Publish"), so scripts and the scene dump can speak of controls by operation.
class Button : public Component {
public:
    struct Listener {
        std::string operation;
        std::function<void()> call;
    };

    std::string_view Kind() const override { return "Button"; }

    void AddListener(std::string operation, std::function<void()> call);
    const std::vector<Listener>& listeners() const { return listeners_; }
    // Whether a player could press it now: shown, enabled and pressable.
    bool CanPress() const;
    // Calls the listeners, as a tap does; nothing happens when it cannot be pressed.
    bool Press();

    bool interactable = true;
    // A finger held on it presses it again and again, as often as the player's comfort
    // setting says (Comfort::heldTapsPerSecond); the video's clip.
    bool repeatsWhenHeld = false;
    // What the control shows when it is pressed (a short pop), before its listeners run. It is
    // feedback, not an operation: scripts and the dump do not list it.
    std::function<void()> feedback;

private:
    std::vector<Listener> listeners_;
};

// A text input. Typing goes through SetTextAsTyped, which applies the limit and the filter.
class InputField : public Component {
public:
    // EmailAddress: the ASCII letters, digits and signs an e-mail address may hold, no spaces.
    enum class ContentType {
        Standard,
        Alphanumeric,
        IntegerNumber,
        DecimalNumber,
        Name,
        EmailAddress
    };

    std::string_view Kind() const override { return "InputField"; }

    // Replaces the text as if the player had typed it, then tells the listeners.
    void SetTextAsTyped(std::string_view typed);
    // Whether one character (a UTF-8 sequence) may be typed under the content type.
    bool Accepts(std::string_view character) const;

    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // in characters, not bytes; 0 for no limit
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
};

// The opacity of an object and everything under it; groups inside groups multiply. An
// Animator whose tweens fade its object adds one.
class CanvasGroup : public Component {
public:
    std::string_view Kind() const override { return "CanvasGroup"; }

    float alpha = 1;
    // False: no control on the object or under it takes a press.
    bool interactable = true;
};

// The opacity an object is drawn with: the product of the groups on it and above it.
float GroupAlpha(const GameObject& object);
// Whether every group on the object and above it lets its controls be pressed.
bool GroupsInteractable(const GameObject& object);

// Draws its subtree above everything of a lower order, whatever the scene order. A hidden layer
// is neither drawn nor tapped, while the objects on it stay active and keep working: a panel
// the player is not looking at still counts down its timers.
class PanelLayer : public Component {
public:
    std::string_view Kind() const override { return "PanelLayer"; }
    std::vector<Field> PublicFields() override { return {{"shown", &shown}}; }

    int sortingOrder = 0;
    bool shown = true;
};

// Whether no hidden panel layer holds the object.
bool ShownInLayers(const GameObject& object);

// A clipped area whose content (its first child) can be moved by dragging or by the wheel.
class ScrollView : public Component, public DragHandler {
public:
    std::string_view Kind() const override { return "ScrollView"; }

    bool vertical = true;
    bool horizontal = false;
    // Moves the content by this many world units, kept within its bounds.
    void ScrollBy(Vec2 delta);
    // Moves the content back to its start (the top of a vertical list).
    void ScrollToStart();

    // The content follows the finger.
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    Vec3 dragStart_;  // where the content stood when the finger went down
};

// Clips its object and everything under it to the object's area: what lies outside is neither
// drawn nor tapped, and a masked object wholly off screen is not even visited, nor anything
// under it. A feed card holds one.
class RectMask : public Component {
public:
    std::string_view Kind() const override { return "RectMask"; }
};

// Stacks the active children of its object from the top down, in order, each as tall as its
// area times its scale, and makes the object as tall as the stack: the content of a vertical
// scroll view whose rows come and go. The stack is laid out after every component's Update,
// so a row shown or shrunk in this frame is in place when the frame is drawn.
class VerticalLayout : public Component {
public:
    std::string_view Kind() const override { return "VerticalLayout"; }
    std::vector<Field> PublicFields() override {
        return {{"spacing", &spacing}, {"padding", &padding}};
    }

    void Start() override;
    // Places the children now.
    void Arrange();

    float spacing = 0;  // between two children
    float padding = 0;  // above the first child and below the last

private:
    Routine ArrangeEveryFrame();
};

// The camera's background colour, behind everything.
class Camera : public Component {
public:
    std::string_view Kind() const override { return "Camera"; }

    Color background{0, 0, 0, 1};
};
