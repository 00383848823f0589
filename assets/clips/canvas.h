// The picture a scene is painted on, frame by frame: 8-bit RGB, y growing downwards, and a
// handful of anti-aliased shapes. Every shape is a signed distance (negative inside, in pixels)
// evaluated over its bounding box, so edges come out smooth and a wide edge gives a soft
// shadow or glow from the same shape.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace clips {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float k) {
    return {a.x * k, a.y * k};
}
inline float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec a) {
    return std::sqrt(Dot(a, a));
}
// a turned by angle radians (clockwise on screen, since y grows downwards).
inline Vec Turned(Vec a, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline Vec Mix(Vec a, Vec b, float k) {
    return a + (b - a) * k;
}

struct Colour {
    float r = 0, g = 0, b = 0;  // 0 to 255
};
// A colour written as 0xRRGGBB.
constexpr Colour Hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff), float((rgb >> 8) & 0xff), float(rgb & 0xff)};
}
inline Colour Mix(Colour a, Colour b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k};
}

// How a shape is laid on: its colour, how opaque, and how wide its edge is in pixels (1 is a
// crisp anti-aliased edge; tens of pixels make a soft shadow or a glow).
struct Paint {
    Colour colour;
    float alpha = 1;
    float edge = 1;
};
inline Paint Soft(Colour colour, float alpha, float edge) {
    return {colour, alpha, edge};
}

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* rgb() const { return pixels_.data(); }
    Colour At(int x, int y) const;

    // Draws what follows larger or smaller: a shape at p lands at origin + p * scale.
    void SetView(Vec origin, float scale) { viewOrigin_ = origin, viewScale_ = scale; }
    void ResetView() { SetView({0, 0}, 1); }
    // Keeps what follows between x0 and x1 of the picture, until the clip is lifted.
    void ClipColumns(int x0, int x1) { clipLeft_ = x0, clipRight_ = x1; }
    void Unclip() { ClipColumns(0, width_ - 1); }

    // Fills the whole picture (within the clip), whatever the view.
    void Fill(Colour colour);
    // From top at y0 to bottom at y1 of the picture, flat beyond them, whatever the view.
    void VerticalGradient(Colour top, Colour bottom, float y0, float y1);

    void Circle(Vec centre, float radius, const Paint& paint);
    void Ellipse(Vec centre, Vec radii, float angle, const Paint& paint);
    void Ring(Vec centre, float radius, float thickness, const Paint& paint);
    // A rectangle of the half size given, with rounded corners, turned about its centre.
    void Box(Vec centre, Vec half, float corner, float angle, const Paint& paint);
    // A line of the thickness 2 * radius with round ends, through every point in turn.
    void Stroke(std::initializer_list<Vec> points, float radius, const Paint& paint);
    void Stroke(const std::vector<Vec>& points, float radius, const Paint& paint);
    void Polygon(std::initializer_list<Vec> points, const Paint& paint);
    void Polygon(const std::vector<Vec>& points, const Paint& paint);

    // Any shape: distance(p) is the signed distance of the pixel centre p from its edge, and
    // only pixels within [x0, x1] x [y0, y1] can be touched.
    template <class Distance>
    void Shape(float x0, float y0, float x1, float y1, const Paint& paint, Distance distance);

private:
    void Blend(int x, int y, const Colour& colour, float amount) {
        uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 3];
        p[0] = uint8_t(p[0] + (colour.r - p[0]) * amount + 0.5f);
        p[1] = uint8_t(p[1] + (colour.g - p[1]) * amount + 0.5f);
        p[2] = uint8_t(p[2] + (colour.b - p[2]) * amount + 0.5f);
    }

    int width_, height_;
    std::vector<uint8_t> pixels_;
    Vec viewOrigin_;
    float viewScale_ = 1;
    int clipLeft_ = 0, clipRight_;
};

template <class Distance>
void Canvas::Shape(float x0, float y0, float x1, float y1, const Paint& paint, Distance distance) {
    if (paint.alpha <= 0) return;
    const float reach = paint.edge / 2 + 1;
    const float k = viewScale_;
    const Vec o = viewOrigin_;
    const int left = std::max(clipLeft_, int(std::floor(o.x + x0 * k - reach)));
    const int top = std::max(0, int(std::floor(o.y + y0 * k - reach)));
    const int right = std::min(clipRight_, int(std::ceil(o.x + x1 * k + reach)));
    const int bottom = std::min(height_ - 1, int(std::ceil(o.y + y1 * k + reach)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float d = distance(Vec{(x + 0.5f - o.x) / k, (y + 0.5f - o.y) / k}) * k;
            const float cover = std::clamp(0.5f - d / paint.edge, 0.f, 1.f);
            if (cover > 0) Blend(x, y, paint.colour, cover * paint.alpha);
        }
}

}  // namespace clips
