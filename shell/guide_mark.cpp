#include "shell/guide_mark.h"

#include <cmath>
#include <numbers>

#include "platform/core/comfort.h"
#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "videos/card_links.h"

const GuideMark::Target* GuideMark::Current() const {
    if (!guide) return nullptr;
    const int step = guide->PopUpIndex();
    if (step < 1 || static_cast<size_t>(step) > targets.size()) return nullptr;
    const Target& target = targets[static_cast<size_t>(step - 1)];
    return target.control && target.control->activeInHierarchy() ? &target : nullptr;
}

void GuideMark::Update(float dt) {
    if (!arrow) return;
    GameObject& shown = arrow->gameObject();
    const Target* target = Current();
    if (!target) {
        if (shown.activeSelf()) shown.SetActive(false);
        time_ = 0;
        return;
    }
    time_ += dt;
    const Screen& screen = platform().screen;
    const Vec2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    const Rect at = PlacementOf(*target->control, size).rect;
    // World units per layout unit, as the arrow is drawn.
    const float scale = shown.parent() ? PlacementOf(*shown.parent(), size).scale.y : 1;
    // With reduced motion the arrow stands still at its nearest.
    const float wave = platform().comfort.reducedMotion
                           ? 0
                           : 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * time_ / period);
    const float away = (gap + bob * wave) * scale;
    arrow->sprite = target->fromAbove ? downSprite : upSprite;
    // The tip is the arrow's pivot: its foot when it points down, its head when it points up.
    shown.transform.pivot = {0.5f, target->fromAbove ? 0.f : 1.f};
    const Vec2 tip{at.Centre().x, target->fromAbove ? at.y + at.height + away : at.y - away};
    shown.transform.position = LocalPositionAt(shown, tip, size);
    if (!shown.activeSelf()) shown.SetActive(true);
}
