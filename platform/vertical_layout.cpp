/*
 * Stacks active children downward from a running y, then sizes the object to fit.
 */
#include "platform/vertical_layout.h"

#include <algorithm>

void VerticalLayout::Arrange() {
    float y = -padding;
    bool any = false;
    for (const auto& child : gameObject().children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        Transform& t = child->transform;
        t.anchor = {0.5f, 1};
        t.pivot = {0.5f, 1};
        t.position = {0, y, 0};
        y -= t.size.y + spacing;
        any = true;
    }
    // Takes back the gap after the last row: padding 10, spacing 5 and rows of 100 and 50 leave y
    // at -170, so height is 175.
    const float height = any ? -y - spacing + padding : 0;
    gameObject().transform.size.y = std::max(height, 0.f);
}
