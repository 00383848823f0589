// Small value types shared by the scene, the interface toolkit and the backends.
#pragma once

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// An axis-aligned area in world units, by its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Where an object sits inside its parent's area: the anchor is a point of the parent's area
// (0,0 its lower-left corner, 1,1 its upper-right), the position an offset from that point, the
// size the object's own area, the pivot the point of that area that sits on the position.
struct Transform {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    Vec2 size;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};
