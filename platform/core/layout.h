// Where objects sit on the screen, and the order they are drawn and tapped in.
//
// World units are virtual screen pixels with the origin at the screen's centre, y up. An
// object's area follows from its parent's (see Transform). Drawing goes in scene order, a
// parent before its children; a subtree under a PanelLayer is drawn after the rest, by
// sorting order. Taps go to the topmost thing drawn. Scroll views and rect masks clip what is
// under them to their areas; a subtree whose clip is empty is skipped whole, so a long feed of
// masked cards costs only the cards on screen.
#pragma once

#include <functional>

#include "platform/base/geometry.h"

class GameObject;
class Scene;

struct Placement {
    Rect rect;         // the object's area in world units
    Vec2 scale{1, 1};  // the product of the scales down to the object
    Rect clip;         // the area it may show in (its scroll views' and masks' areas)
    float alpha = 1;   // the product of the canvas groups' alphas down to the object
};

// The screen as a world-unit area.
Rect ScreenRect(Vec2 screenSize);
// The placement of a child inside its parent's placement.
Placement PlaceChild(const GameObject& child, const Placement& parent);
// The placement of any object, computed from the root down.
Placement PlacementOf(const GameObject& object, Vec2 screenSize);
// The local position that puts the object's pivot on a world point, at depth 0: where an effect
// made under a scaled parent plays at the point the player touched.
Vec3 LocalPositionAt(const GameObject& object, Vec2 world, Vec2 screenSize);
// Implemented by a component whose object holds many children laid out one area apart, each
// showing nothing further than its neighbours' areas (the feed's cards): it names the children
// that can show in a world area, so neither a tap nor the drawing need visit the rest.
class ChildrenInArea {
public:
    virtual ~ChildrenInArea() = default;
    // Visits, in the children's order, every child of the object placed at `self` that can show
    // in the world area (a point is an area of no size); false when it cannot tell (then every
    // child is visited).
    virtual bool VisitChildrenIn(const Rect& area, const Placement& self,
                                 const std::function<void(GameObject&)>& visit) const = 0;
};

// Visits every active object that may show in draw order, bottom first: an object whose
// clip is empty is skipped with everything under it.
void VisitInDrawOrder(const Scene& scene, Vec2 screenSize,
                      const std::function<void(GameObject&, const Placement&)>& visit);
// The topmost object that takes taps at this world point, or null.
GameObject* TopmostAt(const Scene& scene, Vec2 screenSize, Vec2 world);
