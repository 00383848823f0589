/*
 * Turns keys into pointer input instead of calling a button's operation directly, so a key goes
 * through the same hit testing as a finger. For a press, Reachable looks a button up by the
 * operation its listeners name and gives the point to tap; a swipe is a drag starting mid-screen.
 */
#include "shell/keyboard_controls.h"

#include <algorithm>

#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "shell/panel_navigation.h"

namespace {

bool Calls(const Button& button, const std::string& operation) {
    return std::any_of(button.listeners().begin(), button.listeners().end(),
                       [&](const Button::Listener& l) { return l.operation == operation; });
}

}  // namespace

// Writes at only when it returns a button, so callers must test the result before using the point.
Button* KeyboardControls::Reachable(const std::vector<std::string>& operations, Vec2& at) const {
    Input& input = platform().input;
    const Vec2 screen{float(platform().screen.width()), float(platform().screen.height())};
    const Rect onScreen{0, 0, screen.x, screen.y};
    const std::vector<Button*> buttons = scene().FindComponents<Button>();
    // Operations form the outer loop so that their order in the list outranks the order of the
    // buttons in the scene.
    for (const std::string& operation : operations)
        for (Button* button : buttons) {
            if (!Calls(*button, operation) || !button->CanPress()) continue;
            const Rect rect = PlacementOf(button->gameObject(), screen).rect;
            // The placement is in world units, while the bounds test, ControlAt and Tap take
            // screen points.
            const Vec2 centre = input.WorldToScreen(rect.Centre());
            if (onScreen.Contains(centre) && input.ControlAt(centre) == button) {
                at = centre;
                return button;
            }
        }
    return nullptr;
}

void KeyboardControls::Swipe(float direction) {
    Input& input = platform().input;
    const float height = float(platform().screen.height());
    const Vec2 middle{float(platform().screen.width()) / 2, height / 2};
    input.PointerDown(middle);
    // With a height of 1000 and a share of 0.3, direction -1 drags from y 500 to 200, and 1 to
    // 800.
    input.PointerMove({middle.x, middle.y + direction * swipeShare * height});
    input.PointerUp({middle.x, middle.y + direction * swipeShare * height});
}

void KeyboardControls::OnKey(Key key) {
    Vec2 at;
    switch (key) {
        case Key::kTap:
            if (Reachable({tapOperation}, at)) platform().input.Tap(at);
            return;
        // The finger moves down to bring the newer video from above, up for the older one.
        case Key::kNewer:
            Swipe(-1);
            return;
        case Key::kOlder:
            Swipe(1);
            return;
        case Key::kBack:
            // The home button is looked up only after no close control was found, so at belongs to
            // whichever search succeeded.
            if (Reachable(closeOperations, at) ||
                (panels && panels->OpenPanel() != 0 && Reachable({homeOperation}, at)))
                platform().input.Tap(at);
            return;
    }
}
