/*
 * Paints shapes by giving Canvas::Shape a bounding box and a signed distance, negative inside, for
 * it to evaluate at each pixel centre. Boxes here are tight and in the caller's coordinates,
 * because Shape itself applies the view and adds the room a soft edge needs. Fill and
 * VerticalGradient instead write rows straight into the pixels, ignoring the view but keeping to
 * the column clip.
 */
#include "assets/clips/canvas.h"

namespace clips {

namespace {

// Projects p onto the segment and clamps to its ends: from (0,0) to (10,0), the point (13,4)
// clamps to (10,0) and is 5 away. A segment of no length counts as its point a.
float SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const float along = Dot(ab, ab) > 0 ? std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.f, 1.f) : 0;
    return Length(p - (a + ab * along));
}

template <class Points>
void Bounds(const Points& points, float grow, float& x0, float& y0, float& x1, float& y1) {
    // Starts inside out so that the first point sets all four sides; with no points it would stay
    // so, hence the callers' early returns.
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const Vec& p : points) {
        x0 = std::min(x0, p.x - grow), y0 = std::min(y0, p.y - grow);
        x1 = std::max(x1, p.x + grow), y1 = std::max(y1, p.y + grow);
    }
}

template <class Points>
void StrokePoints(Canvas& canvas, const Points& points, float radius, const Paint& paint) {
    if (points.size() == 0) return;
    float x0, y0, x1, y1;
    Bounds(points, radius, x0, y0, x1, y1);
    canvas.Shape(x0, y0, x1, y1, paint, [&](Vec p) {
        float nearest = 1e9f;
        const Vec* previous = nullptr;
        for (const Vec& point : points) {
            // The first point is paired with itself, so a single point still draws a round dot.
            nearest = std::min(nearest, SegmentDistance(p, previous ? *previous : point, point));
            previous = &point;
        }
        return nearest - radius;
    });
}

// The signed distance from a closed polygon: the nearest edge, negative where a ray crosses
// the outline an odd number of times.
template <class Points>
void FillPoints(Canvas& canvas, const Points& points, const Paint& paint) {
    if (points.size() < 3) return;
    const std::vector<Vec> corners(points.begin(), points.end());
    float x0, y0, x1, y1;
    Bounds(corners, 0, x0, y0, x1, y1);
    canvas.Shape(x0, y0, x1, y1, paint, [&](Vec p) {
        float nearest = 1e9f;
        bool inside = false;
        // j trails i and starts at the last corner, which closes the outline without repeating its
        // first point.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec a = corners[i], b = corners[j];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // The unequal test skips level edges, so the division never meets zero, and counts a
            // corner shared by a rising pair of edges once.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    });
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height * 3), clipRight_(width - 1) {}

Colour Canvas::At(int x, int y) const {
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 3];
    return {float(p[0]), float(p[1]), float(p[2])};
}

void Canvas::Fill(Colour colour) {
    VerticalGradient(colour, colour, 0, 1);
}

void Canvas::VerticalGradient(Colour top, Colour bottom, float y0, float y1) {
    for (int y = 0; y < height_; ++y) {
        // Rows are sampled at their centres: from 0 to 4, row 0 gets 0.125 and row 3 gets 0.875.
        // An empty or reversed range gives the top colour throughout.
        const float k = y1 > y0 ? std::clamp((y + 0.5f - y0) / (y1 - y0), 0.f, 1.f) : 0;
        const Colour c = Mix(top, bottom, k);
        const uint8_t row[3] = {uint8_t(c.r + 0.5f), uint8_t(c.g + 0.5f), uint8_t(c.b + 0.5f)};
        for (int x = clipLeft_; x <= clipRight_; ++x)
            std::copy(row, row + 3, &pixels_[(size_t(y) * width_ + x) * 3]);
    }
}

void Canvas::Circle(Vec centre, float radius, const Paint& paint) {
    Shape(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, paint,
          [&](Vec p) { return Length(p - centre) - radius; });
}

void Canvas::Ellipse(Vec centre, Vec radii, float angle, const Paint& paint) {
    const float reach = std::max(radii.x, radii.y);
    // Not an exact distance, but close to one near the edge, which is all the edge needs.
    Shape(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, paint,
          [&](Vec p) {
              const Vec q = Turned(p - centre, -angle);
              const Vec scaled{q.x / radii.x, q.y / radii.y};
              const float k = Length(scaled);
              // Dividing by the gradient's length turns the ratio k into pixels: with radii 20 and
              // 10, a point 22 along the first axis has k 1.1 and gradient 0.055, giving 2.
              const Vec gradient{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)};
              return k * (k - 1) / std::max(Length(gradient), 1e-6f);
          });
}

void Canvas::Ring(Vec centre, float radius, float thickness, const Paint& paint) {
    const float reach = radius + thickness / 2;
    Shape(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, paint,
          [&](Vec p) { return std::abs(Length(p - centre) - radius) - thickness / 2; });
}

void Canvas::Box(Vec centre, Vec half, float corner, float angle, const Paint& paint) {
    // Half the diagonal, so the bounds hold the box at any angle.
    const float reach = Length(half);
    corner = std::min({corner, half.x, half.y});
    Shape(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, paint,
          [&](Vec p) {
              const Vec q = Turned(p - centre, -angle);
              // Measures from a rectangle shrunk by the corner radius, which is taken off again at
              // the end: half size (10,6), corner 2 and q (13,0) give d (5,-4), then 5 - 2 = 3.
              const Vec d{std::abs(q.x) - half.x + corner, std::abs(q.y) - half.y + corner};
              const Vec outside{std::max(d.x, 0.f), std::max(d.y, 0.f)};
              return Length(outside) + std::min(std::max(d.x, d.y), 0.f) - corner;
          });
}

void Canvas::Stroke(std::initializer_list<Vec> points, float radius, const Paint& paint) {
    StrokePoints(*this, points, radius, paint);
}
void Canvas::Stroke(const std::vector<Vec>& points, float radius, const Paint& paint) {
    StrokePoints(*this, points, radius, paint);
}
void Canvas::Polygon(std::initializer_list<Vec> points, const Paint& paint) {
    FillPoints(*this, points, paint);
}
void Canvas::Polygon(const std::vector<Vec>& points, const Paint& paint) {
    FillPoints(*this, points, paint);
}

}  // namespace clips
