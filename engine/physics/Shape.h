// Collision shapes placed in the world (boxes with any rotation, spheres, capsules) and the
// geometry the physics world runs on them: where a ray enters, whether two shapes overlap, how
// far one must move to leave another, and the closest points these need. Plain values only.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace vorrowdun::engine {

// An axis-aligned box; boxes that touch overlap.
struct Bounds {
    Vector3 min;
    Vector3 max;

    [[nodiscard]] bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

enum class ShapeKind : std::uint8_t {
    Box     = 0,
    Sphere  = 1,
    Capsule = 2,
};

struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    // A box whose axes are the world's (the usual unrotated block).
    bool    aligned = true;
    Vector3 center;
    // A box's own x, y and z axes in the world, unit length.
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half; // a box's half size along its axes
    float   radius = 0.0f;
    // A capsule is every point within `radius` of the segment a-b.
    Vector3 a;
    Vector3 b;

    [[nodiscard]] static Shape Box(Vector3 center, Vector3 half, Quaternion rotation = {});
    [[nodiscard]] static Shape Sphere(Vector3 center, float radius);
    [[nodiscard]] static Shape Capsule(Vector3 a, Vector3 b, float radius);

    [[nodiscard]] Bounds WorldBounds() const;
    // The thinnest part: half the smallest box side, or the radius.
    [[nodiscard]] float Thickness() const;
    void                Translate(Vector3 offset);
};

// A ray from `origin` along the unit `direction`, `length` long.
struct Ray {
    Vector3 origin;
    Vector3 direction;
    float   length = 0.0f;
};

struct RayEntry {
    float   distance = 0.0f;
    Vector3 normal; // the surface's outward normal where the ray enters
};

// Where the ray enters the shape within its length. A ray that starts inside a shape does not
// meet it; one that starts on its surface, heading in, meets it at distance 0.
[[nodiscard]] std::optional<RayEntry> RayEnter(const Shape& shape, const Ray& ray);

// The same for an axis-aligned box, given 1 / direction: the ray queries' inner loop, and the
// one rule for unrotated boxes. RayEnterBoundsAlongY gives the same for a ray straight up or
// down, with less work.
[[nodiscard]] inline std::optional<RayEntry> RayEnterBounds(const Bounds& b, const Ray& ray,
                                                            Vector3 inverse) {
    const float o[3]   = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3]   = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float inv[3] = {inverse.x, inverse.y, inverse.z};
    const float lo[3]  = {b.min.x, b.min.y, b.min.z};
    const float hi[3]  = {b.max.x, b.max.y, b.max.z};
    float       enter  = -std::numeric_limits<float>::infinity();
    float       exit   = std::numeric_limits<float>::infinity();
    int         axis   = -1;
    float       sign   = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float near = (lo[i] - o[i]) * inv[i];
        float far  = (hi[i] - o[i]) * inv[i];
        float s    = -1.0f;
        if (near > far) {
            std::swap(near, far);
            s = 1.0f;
        }
        if (near > enter) {
            enter = near;
            axis  = i;
            sign  = s;
        }
        exit = std::min(exit, far);
    }
    if (axis < 0 || enter > exit || enter < 0.0f || enter > ray.length) return std::nullopt;
    Vector3 normal;
    (axis == 0 ? normal.x : (axis == 1 ? normal.y : normal.z)) = sign;
    return RayEntry{enter, normal};
}

[[nodiscard]] inline std::optional<RayEntry> RayEnterBoundsAlongY(const Bounds& b, const Ray& ray,
                                                                  float inverseY) {
    const Vector3 o = ray.origin;
    if (o.x < b.min.x || o.x > b.max.x || o.z < b.min.z || o.z > b.max.z) return std::nullopt;
    float near = (b.min.y - o.y) * inverseY;
    float far  = (b.max.y - o.y) * inverseY;
    float sign = -1.0f;
    if (near > far) {
        std::swap(near, far);
        sign = 1.0f;
    }
    if (near < 0.0f || near > ray.length) return std::nullopt;
    return RayEntry{near, {0.0f, sign, 0.0f}};
}

// Whether any part of the shape lies within `radius` of `center` (surfaces that touch count).
[[nodiscard]] bool WithinSphere(const Shape& shape, Vector3 center, float radius);

// Whether two shapes share inner points (shapes that only touch do not).
[[nodiscard]] bool Overlaps(const Shape& s, const Shape& t);

// How far along its way `moving` first overlaps `fixed`, as a share of the way from 0 to 1,
// when it went by `motion` to where it stands now; none when it never does. A sphere is swept
// exactly (along the capsule its path makes); a box or a capsule is tried at points of the way
// no farther apart than half the thinner of the two shapes.
[[nodiscard]] std::optional<float> SweepEnter(const Shape& moving, Vector3 motion, const Shape& fixed);

struct Penetration {
    Vector3 normal; // the direction `moving` must go to leave `fixed`
    float   depth = 0.0f;
};
// How far, and which way, `moving` must be pushed to stop overlapping `fixed`.
[[nodiscard]] std::optional<Penetration> Penetrate(const Shape& moving, const Shape& fixed);

[[nodiscard]] Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
[[nodiscard]] Vector3 ClosestPointOnBox(const Shape& box, Vector3 p);
// The closest pair of points of segments p0-p1 and q0-q1.
void ClosestPointsOfSegments(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ);
// The closest pair of points of segment p0-p1 and a box (a point of the segment inside the box
// when they meet, with the same point on both).
void ClosestPointsOfSegmentAndBox(Vector3 p0, Vector3 p1, const Shape& box, Vector3& onSegment,
                                  Vector3& onBox);

} // namespace vorrowdun::engine
