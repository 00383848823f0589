#include "platform/core/ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/base/utf8.h"
#include "platform/core/layout.h"
#include "platform/platform.h"
#include "platform/screen.h"

void Button::AddListener(std::string operation, std::function<void()> call) {
    listeners_.push_back({std::move(operation), std::move(call)});
}

bool Button::CanPress() const {
    return interactable && enabled && !gameObject().destroyed() &&
           gameObject().activeInHierarchy() && ShownInLayers(gameObject()) &&
           GroupsInteractable(gameObject());
}

bool ShownInLayers(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* layer = o->GetComponent<PanelLayer>(); layer && !layer->shown) return false;
    return true;
}

bool Button::Press() {
    if (!CanPress()) return false;
    if (feedback) feedback();
    // A listener may add listeners or destroy the button; the list is copied first.
    const auto listeners = listeners_;
    for (const auto& listener : listeners)
        listener.call();
    return true;
}

bool GroupsInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

float GroupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>()) alpha *= group->alpha;
    return alpha;
}

bool InputField::Accepts(std::string_view character) const {
    const bool ascii = character.size() == 1;
    const unsigned char c = ascii ? static_cast<unsigned char>(character[0]) : 0;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return ascii && (std::isdigit(c) || c == '-');
        case ContentType::DecimalNumber:
            return ascii && (std::isdigit(c) || c == '-' || c == '.');
        // Letters of any language are letters: a Polish name is a name.
        case ContentType::Alphanumeric:
            return !ascii || std::isalnum(c);
        case ContentType::Name:
            return !ascii || std::isalpha(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return ascii &&
                   (std::isalnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(char(c)) !=
                                           std::string_view::npos);
    }
    return true;
}

void InputField::SetTextAsTyped(std::string_view typed) {
    if (!interactable) return;
    std::string accepted;
    size_t count = 0;
    // Bytes that are not UTF-8 (from a keyboard driver, a paste, a script) enter as U+FFFD, so
    // no text the game keeps or saves is ever anything but valid.
    ForEachUtf8Character(ValidUtf8(typed), [&](std::string_view character) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) return;
        if (!Accepts(character)) return;
        accepted += character;
        ++count;
    });
    text = std::move(accepted);
    if (onValueChanged) onValueChanged(text);
    if (onEndEdit) onEndEdit(text);
}

void ScrollView::ScrollBy(Vec2 delta) {
    if (gameObject().children().empty()) return;
    GameObject& content = *gameObject().children().front();
    const Vec2 view = gameObject().transform.size;
    const Vec2 size = content.transform.size;
    // The content may move until its far edge reaches the view's edge, and no further.
    const auto clampAxis = [](float value, float viewLength, float contentLength) {
        const float room = std::max(0.f, contentLength - viewLength);
        return std::clamp(value, 0.f, room);
    };
    if (vertical)
        content.transform.position.y =
            clampAxis(content.transform.position.y + delta.y, view.y, size.y);
    if (horizontal)
        content.transform.position.x =
            -clampAxis(-(content.transform.position.x + delta.x), view.x, size.x);
}

void ScrollView::ScrollToStart() {
    if (gameObject().children().empty()) return;
    Vec3& at = gameObject().children().front()->transform.position;
    if (vertical) at.y = 0;
    if (horizontal) at.x = 0;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    if (!gameObject().children().empty())
        dragStart_ = gameObject().children().front()->transform.position;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (gameObject().children().empty()) return;
    gameObject().children().front()->transform.position = dragStart_;
    // The finger moves in screen pixels, the content in its own units: under a scaled canvas
    // the two differ.
    const Screen& screen = platform().screen;
    const Vec2 scale =
        PlacementOf(gameObject(), {float(screen.width()), float(screen.height())}).scale;
    ScrollBy({(event.position.x - event.pressPosition.x) / (scale.x != 0 ? scale.x : 1),
              (event.position.y - event.pressPosition.y) / (scale.y != 0 ? scale.y : 1)});
}

void VerticalLayout::Start() {
    StartRoutine(ArrangeEveryFrame());
}

Routine VerticalLayout::ArrangeEveryFrame() {
    // Routines resume after the update pass and before drawing.
    for (;;) {
        Arrange();
        co_await NextFrame();
    }
}

void VerticalLayout::Arrange() {
    float top = padding;
    bool first = true;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (!first) top += spacing;
        first = false;
        Transform& t = child->transform;
        const float height = t.size.y * std::abs(t.scale.y);
        t.anchor.y = 1;
        t.position.y = -(top + (1 - t.pivot.y) * height);
        top += height;
    }
    gameObject().transform.size.y = top + padding;
    // A list that got shorter may not be left scrolled past its end.
    if (GameObject* parent = gameObject().parent())
        if (auto* scroll = parent->GetComponent<ScrollView>()) scroll->ScrollBy({0, 0});
}
