#include "platform/core/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/ui.h"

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

// What an object's components mean to the walk, as bits: most objects have none of these, and
// the walk asks for them at every object it passes.
enum Role : uint16_t {
    kMask = 1 << 0,
    kGroup = 1 << 1,
    kScroll = 1 << 2,
    kNamesChildren = 1 << 3,
    kLayer = 1 << 4,
    kImage = 1 << 5,
    kRawImage = 1 << 6,
    kButton = 1 << 7,
    kKnown = 1 << 15,
};

uint16_t RolesOfClass(Component& c) {
    uint16_t roles = kKnown;
    if (c.As<RectMask>()) roles |= kMask;
    if (c.As<CanvasGroup>()) roles |= kGroup;
    if (c.As<ScrollView>()) roles |= kScroll;
    if (c.As<ChildrenInArea>()) roles |= kNamesChildren;
    if (c.As<PanelLayer>()) roles |= kLayer;
    if (c.As<Image>()) roles |= kImage;
    if (c.As<RawImage>()) roles |= kRawImage;
    if (c.As<Button>()) roles |= kButton;
    return roles;
}

// The roles of an object's components, worked out once per class.
uint16_t RolesOf(const GameObject& object) {
    static std::array<uint16_t, component_types::kKnownSlots> byClass{};
    uint16_t roles = 0;
    for (const auto& c : object.components()) {
        const size_t slot = c->typeSlot();
        if (slot >= byClass.size()) {
            roles |= RolesOfClass(*c);
            continue;
        }
        if (!byClass[slot]) byClass[slot] = RolesOfClass(*c);
        roles |= byClass[slot];
    }
    return roles;
}

bool Empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// What the object's children are placed in: its own placement, clipped to its area if it is
// a scroll view (a mask's own placement is clipped already).
Placement Inner(uint16_t roles, const Placement& own) {
    Placement inner = own;
    if (roles & kScroll) inner.clip = Intersect(own.clip, own.rect);
    return inner;
}

// The placement an object is drawn with: clipped to its own area if it is a mask, its own
// canvas group's alpha applied.
Placement Own(const GameObject& object, uint16_t roles, Placement placement) {
    if (roles & kMask) {
        placement.clip = Intersect(placement.clip, placement.rect);
        if (Empty(placement.clip)) return placement;  // nothing of it shows: no more to find
    }
    if (roles & kGroup) placement.alpha *= object.GetComponent<CanvasGroup>()->alpha;
    return placement;
}

// Whether anything clipped to `clip` can show in the world area (a point is an area of no
// size): a clip only narrows on the way down, so once it misses the area nothing under it shows.
bool Reaches(const Rect& clip, const Rect& area) {
    return !Empty(clip) && clip.x <= area.x + area.width && area.x <= clip.x + clip.width &&
           clip.y <= area.y + area.height && area.y <= clip.y + clip.height;
}

// Walks the children that can show in the world area: all of them, unless the object names
// those that can (the feed of cards). A template, so the walk makes no function object for
// every object it passes.
template <typename WalkChild>
void WalkChildren(const GameObject& object, uint16_t roles, const Rect& area,
                  const Placement& inner, WalkChild&& walkChild) {
    if (roles & kNamesChildren) {
        if (object.GetComponent<ChildrenInArea>()->VisitChildrenIn(area, inner, walkChild)) return;
    }
    for (const auto& child : object.children())
        walkChild(*child);
}

void Walk(GameObject& object, const Placement& placement, const Rect& area, const Visitor& visit,
          std::vector<Layered>* deferLayers);

// The object and its subtree in draw order, from its placement in its parent, leaving out all
// that cannot show in the area.
void WalkFrom(GameObject& object, uint16_t roles, const Placement& placement, const Rect& area,
              const Visitor& visit, std::vector<Layered>* deferLayers) {
    const Placement own = Own(object, roles, placement);
    if (!Reaches(own.clip, area)) return;  // a mask away from the area: nothing of it shows
    visit(object, own);
    const Placement inner = Inner(roles, own);
    if (!Reaches(inner.clip, area)) return;  // a scroll view away from the area
    WalkChildren(object, roles, Intersect(inner.clip, area), inner, [&](GameObject& child) {
        Walk(child, PlaceChild(child, inner), area, visit, deferLayers);
    });
}

// As WalkFrom, for an object that may be hidden or a layer to set aside for later.
void Walk(GameObject& object, const Placement& placement, const Rect& area, const Visitor& visit,
          std::vector<Layered>* deferLayers) {
    if (!object.activeSelf() || object.destroyed() || !Reaches(placement.clip, area)) return;
    const uint16_t roles = RolesOf(object);
    if (roles & kLayer) {
        const auto* layer = object.GetComponent<PanelLayer>();
        if (!layer->shown) return;
        if (deferLayers) {
            deferLayers->push_back({layer->sortingOrder, &object, placement});
            return;
        }
    }
    WalkFrom(object, roles, placement, area, visit, deferLayers);
}

// Every active object that can show in the world area, in draw order: the layers last, by
// their sorting order. Layers inside a layer draw in place: one level of ordering is all the
// game uses.
void VisitIn(const Scene& scene, Vec2 screenSize, const Rect& area, const Visitor& visit) {
    const Rect screen = ScreenRect(screenSize);
    const Placement root{screen, {1, 1}, screen};
    std::vector<Layered> layers;
    for (const auto& object : scene.roots())
        Walk(*object, PlaceChild(*object, root), area, visit, &layers);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layered& a, const Layered& b) { return a.order < b.order; });
    for (const auto& layer : layers)
        WalkFrom(*layer.object, RolesOf(*layer.object), layer.placement, area, visit, nullptr);
}

bool TakesTaps(const GameObject& object) {
    const uint16_t roles = RolesOf(object);
    // A list takes a finger anywhere on it, so a drag or the wheel over a row's picture or name
    // moves it; what its rows put over it takes the taps there first.
    if (roles & kScroll) return true;
    if (roles & kImage) return object.GetComponent<Image>()->raycastTarget;
    if (roles & kRawImage) return object.GetComponent<RawImage>()->raycastTarget;
    return (roles & kButton) != 0;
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
        return Own(object, RolesOf(object), PlaceChild(object, {screen, {1, 1}, screen}));
    }
    const GameObject& parent = *object.parent();
    return Own(object, RolesOf(object),
               PlaceChild(object, Inner(RolesOf(parent), PlacementOf(parent, screenSize))));
}

Vec3 LocalPositionAt(const GameObject& object, Vec2 world, Vec2 screenSize) {
    const Rect screen = ScreenRect(screenSize);
    const Placement parent = object.parent() ? Inner(RolesOf(*object.parent()),
                                                     PlacementOf(*object.parent(), screenSize))
                                             : Placement{screen, {1, 1}, screen};
    const Transform& t = object.transform;
    const auto along = [](float point, float start, float length, float anchor, float scale) {
        return scale != 0 ? (point - start - anchor * length) / scale : 0;
    };
    return {along(world.x, parent.rect.x, parent.rect.width, t.anchor.x, parent.scale.x),
            along(world.y, parent.rect.y, parent.rect.height, t.anchor.y, parent.scale.y), 0};
}

void VisitInDrawOrder(const Scene& scene, Vec2 screenSize, const Visitor& visit) {
    VisitIn(scene, screenSize, ScreenRect(screenSize), visit);
}

GameObject* TopmostAt(const Scene& scene, Vec2 screenSize, Vec2 world) {
    GameObject* top = nullptr;
    VisitIn(scene, screenSize, {world.x, world.y, 0, 0},
            [&](GameObject& object, const Placement& p) {
                if (p.rect.Contains(world) && TakesTaps(object)) top = &object;
            });
    return top;
}
