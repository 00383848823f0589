#include "platform/layout.h"

#include <algorithm>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Layered {
    int order;
    GameObject* object;
    Placement placement;
};

using Visitor = std::function<void(GameObject&, const Placement&)>;

bool Empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// What the object's children are placed in: its own placement, clipped to its area if it is
// a scroll view (a mask's own placement is clipped already).
Placement Inner(const GameObject& object, const Placement& own) {
    Placement inner = own;
    if (object.GetComponent<ScrollView>()) inner.clip = Intersect(own.clip, own.rect);
    return inner;
}

// The placement an object is drawn with: clipped to its own area if it is a mask, its own
// canvas group's alpha applied.
Placement Own(const GameObject& object, Placement placement) {
    if (object.GetComponent<RectMask>()) {
        placement.clip = Intersect(placement.clip, placement.rect);
        if (Empty(placement.clip)) return placement;  // nothing of it shows: no more to find
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) placement.alpha *= group->alpha;
    return placement;
}

// Walks the children that can show in the world area: all of them, unless the object names
// those that can (the feed of cards).
void WalkChildren(const GameObject& object, const Rect& area, const Placement& inner,
                  const std::function<void(GameObject&)>& walkChild) {
    if (const auto* some = object.GetComponent<ChildrenInArea>();
        some && some->VisitChildrenIn(area, inner, walkChild))
        return;
    for (const auto& child : object.children())
        walkChild(*child);
}

void Walk(GameObject& object, const Placement& placement, const Visitor& visit,
          std::vector<Layered>* deferLayers) {
    if (!object.activeSelf() || object.destroyed() || Empty(placement.clip)) return;
    if (const auto* layer = object.GetComponent<PanelLayer>()) {
        if (!layer->shown) return;
        if (deferLayers) {
            deferLayers->push_back({layer->sortingOrder, &object, placement});
            return;
        }
    }
    const Placement own = Own(object, placement);
    if (Empty(own.clip)) return;  // a mask wholly off screen: neither it nor its subtree shows
    visit(object, own);
    const Placement inner = Inner(object, own);
    if (Empty(inner.clip)) return;  // a scroll view off screen
    WalkChildren(object, inner.clip, inner, [&](GameObject& child) {
        Walk(child, PlaceChild(child, inner), visit, deferLayers);
    });
}

// The tap's walk: the draw order of Walk, leaving out every subtree that cannot be hit. A
// clip only narrows on the way down, so once it leaves out the point no descendant can be hit.
void WalkAt(GameObject& object, const Placement& placement, Vec2 world, const Visitor& visit,
            std::vector<Layered>* deferLayers) {
    if (!object.activeSelf() || object.destroyed() || !placement.clip.Contains(world)) return;
    if (const auto* layer = object.GetComponent<PanelLayer>()) {
        if (!layer->shown) return;
        if (deferLayers) {
            deferLayers->push_back({layer->sortingOrder, &object, placement});
            return;
        }
    }
    visit(object, placement);
    Placement inner = placement;
    if (object.GetComponent<ScrollView>()) inner.clip = Intersect(placement.clip, placement.rect);
    WalkChildren(object, {world.x, world.y, 0, 0}, inner, [&](GameObject& child) {
        WalkAt(child, PlaceChild(child, inner), world, visit, deferLayers);
    });
}

bool TakesTaps(const GameObject& object) {
    if (const auto* image = object.GetComponent<Image>()) return image->raycastTarget;
    if (const auto* raw = object.GetComponent<RawImage>()) return raw->raycastTarget;
    return object.GetComponent<Button>() != nullptr;
}

}  // namespace

Rect ScreenRect(Vec2 screenSize) {
    return {-screenSize.x / 2, -screenSize.y / 2, screenSize.x, screenSize.y};
}

Placement PlaceChild(const GameObject& child, const Placement& parent) {
    const Transform& t = child.transform;
    const Rect& area = parent.rect;
    const float pivotX = area.x + t.anchor.x * area.width + t.position.x * parent.scale.x;
    const float pivotY = area.y + t.anchor.y * area.height + t.position.y * parent.scale.y;
    const Vec2 scale{parent.scale.x * t.scale.x, parent.scale.y * t.scale.y};
    const float width = t.size.x * scale.x, height = t.size.y * scale.y;
    // A negative scale mirrors the area; it still covers the same ground.
    Rect rect{pivotX - t.pivot.x * width, pivotY - t.pivot.y * height, width, height};
    if (rect.width < 0) rect = {rect.x + rect.width, rect.y, -rect.width, rect.height};
    if (rect.height < 0) rect = {rect.x, rect.y + rect.height, rect.width, -rect.height};
    return {rect, scale, parent.clip, parent.alpha};
}

Placement PlacementOf(const GameObject& object, Vec2 screenSize) {
    if (!object.parent()) {
        const Rect screen = ScreenRect(screenSize);
        return Own(object, PlaceChild(object, {screen, {1, 1}, screen}));
    }
    const GameObject& parent = *object.parent();
    return Own(object, PlaceChild(object, Inner(parent, PlacementOf(parent, screenSize))));
}

void VisitInDrawOrder(const Scene& scene, Vec2 screenSize, const Visitor& visit) {
    const Rect screen = ScreenRect(screenSize);
    const Placement root{screen, {1, 1}, screen};
    std::vector<Layered> layers;
    for (const auto& object : scene.roots())
        Walk(*object, PlaceChild(*object, root), visit, &layers);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layered& a, const Layered& b) { return a.order < b.order; });
    // Layers inside a layer draw in place: one level of ordering is all the game uses.
    for (const auto& layer : layers) {
        const Placement own = Own(*layer.object, layer.placement);
        if (Empty(own.clip)) continue;
        visit(*layer.object, own);
        const Placement inner = Inner(*layer.object, own);
        WalkChildren(*layer.object, inner.clip, inner, [&](GameObject& child) {
            Walk(child, PlaceChild(child, inner), visit, nullptr);
        });
    }
}

GameObject* TopmostAt(const Scene& scene, Vec2 screenSize, Vec2 world) {
    GameObject* top = nullptr;
    const Visitor hit = [&](GameObject& object, const Placement& p) {
        if (p.rect.Contains(world) && TakesTaps(object)) top = &object;
    };
    const Rect screen = ScreenRect(screenSize);
    const Placement root{screen, {1, 1}, screen};
    std::vector<Layered> layers;
    for (const auto& object : scene.roots())
        WalkAt(*object, PlaceChild(*object, root), world, hit, &layers);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layered& a, const Layered& b) { return a.order < b.order; });
    for (const auto& layer : layers) {
        hit(*layer.object, layer.placement);
        Placement inner = layer.placement;
        if (layer.object->GetComponent<ScrollView>())
            inner.clip = Intersect(inner.clip, inner.rect);
        WalkChildren(*layer.object, {world.x, world.y, 0, 0}, inner, [&](GameObject& child) {
            WalkAt(child, PlaceChild(child, inner), world, hit, nullptr);
        });
    }
    return top;
}
