/*
 * Answers geometric questions about boxes, spheres and capsules: where a ray enters, how deep two
 * shapes overlap, when a moving one first touches, and which points are closest. Penetrate picks a
 * routine by the pair of kinds; pairs with a round shape come down to two balls or a ball and a
 * box, placed at the nearest points of the cores, while two boxes use separating axes. Overlaps
 * and SweepEnter are built on Penetrate and so share its idea of overlap. Box work is mostly done
 * in the box's own frame. Nothing here keeps state between calls.
 */
#include "engine/physics/Shape.h"

#include "engine/math/Scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorrowdun::engine {

namespace {

// Squared lengths and divisors at or below about this are treated as zero; as a squared length it
// means 1e-6 units.
constexpr float kTiny = 1e-12f;

// Any index other than 0 or 1 reads z, so callers must stay within 0 to 2.
[[nodiscard]] float Component(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

[[nodiscard]] Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

[[nodiscard]] Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

[[nodiscard]] Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// A point in the box's own frame, measured from its centre.
[[nodiscard]] Vector3 ToBox(const Shape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    if (box.aligned) return d;
    // Dot products with the axes undo the rotation only because the axes are unit length and at
    // right angles.
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

[[nodiscard]] Vector3 FromBox(const Shape& box, Vector3 local) {
    if (box.aligned) return box.center + local;
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

// A direction has no place, so unlike in ToBox the centre is not subtracted.
[[nodiscard]] Vector3 DirectionToBox(const Shape& box, Vector3 d) {
    if (box.aligned) return d;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

[[nodiscard]] Vector3 DirectionFromBox(const Shape& box, Vector3 local) {
    if (box.aligned) return local;
    return box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

[[nodiscard]] float SqrDistanceToBox(const Shape& box, Vector3 p) {
    const Vector3 l = ToBox(box, p);
    float         s = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The sign is dropped because the box is symmetric. With half sizes of 1, the local point
        // (3, 0.5, -2) is 2 and 1 outside on two axes, which gives 5; a point inside gives 0.
        const float v = std::fabs(Component(l, i)) - Component(box.half, i);
        if (v > 0.0f) s += v * v;
    }
    return s;
}

// The part of segment p0 + t (p1 - p0), t in 0..1, inside the box (surface included).
[[nodiscard]] bool ClipSegmentToBox(const Shape& box, Vector3 p0, Vector3 p1, float& t0, float& t1) {
    const Vector3 o = ToBox(box, p0);
    const Vector3 d = DirectionToBox(box, p1 - p0);
    t0              = 0.0f;
    t1              = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float oi = Component(o, i);
        const float di = Component(d, i);
        const float hi = Component(box.half, i);
        // Running along this pair of faces, the segment never crosses them: it lies between them
        // for its whole length or misses the box.
        if (std::fabs(di) < kTiny) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        // These are the crossings of the two faces on this axis. From x = -3 to 1 with a half size
        // of 1, they are 0.5 and 1, so the second half lies inside.
        float a = (-hi - oi) / di;
        float b = (hi - oi) / di;
        // A segment running toward the negative side meets the far face first.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // The spans of the axes have no part in common, so the segment is never between all the
        // faces at once. The outputs mean nothing after a false return.
        if (t0 > t1) return false;
    }
    return true;
}

[[nodiscard]] std::optional<RayEntry> RayEnterBox(const Shape& box, const Ray& ray) {
    if (box.aligned) {
        const Vector3 d = ray.direction;
        return RayEnterBounds(box.WorldBounds(), ray, {1.0f / d.x, 1.0f / d.y, 1.0f / d.z});
    }
    // A turned box: the ray in the box's own frame, against its unrotated self.
    const Ray     local{ToBox(box, ray.origin), DirectionToBox(box, ray.direction), ray.length};
    const Vector3 d = local.direction;
    auto          e = RayEnterBounds({-box.half, box.half}, local, {1.0f / d.x, 1.0f / d.y, 1.0f / d.z});
    // The normal was found in the box's frame and must be turned back. The distance needs no
    // change, because rotation keeps lengths.
    if (e) e->normal = DirectionFromBox(box, e->normal);
    return e;
}

// Entry into a ball from an origin outside it (or on its surface).
[[nodiscard]] std::optional<float> RayEnterBall(Vector3 center, float radius, const Ray& ray) {
    // Solves the quadratic for the ray meeting the surface, with its leading term taken as 1, so
    // the direction must be unit length. From (-3, 0, 0) along x at a unit ball in the origin: b =
    // -3, c = 8, disc = 1 and t = 2.
    const Vector3 m = ray.origin - center;
    const float   b = Dot(m, ray.direction);
    const float   c = Dot(m, m) - radius * radius;
    // Negative c means the origin is inside; positive c and b together mean outside and heading
    // away.
    if (c < 0.0f || (b > 0.0f && c > 0.0f)) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    // Rounding can bring an entry at the surface slightly below zero, hence the clamp.
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > ray.length) return std::nullopt;
    return t;
}

[[nodiscard]] std::optional<RayEntry> RayEnterSphere(const Shape& s, const Ray& ray) {
    const auto t = RayEnterBall(s.center, s.radius, ray);
    if (!t) return std::nullopt;
    const Vector3 p = ray.origin + ray.direction * *t;
    return RayEntry{*t, (p - s.center).Normalized()};
}

[[nodiscard]] std::optional<RayEntry> RayEnterCapsule(const Shape& c, const Ray& ray) {
    const float r = c.radius;
    // This must come first: an origin inside the capsule may lie outside an end ball, and the ray
    // would then seem to enter that ball from within.
    if ((ClosestPointOnSegment(ray.origin, c.a, c.b) - ray.origin).SqrMagnitude() < r * r)
        return std::nullopt;
    // A capsule is two balls and the cylinder between them: from outside, the ray enters it
    // where it first enters one of the three.
    float      best  = std::numeric_limits<float>::infinity();
    bool       found = false;
    Vector3    normal;
    const auto ball = [&](Vector3 centre) {
        if (const auto t = RayEnterBall(centre, r, ray); t && *t < best) {
            found  = true;
            best   = *t;
            normal = (ray.origin + ray.direction * *t - centre).Normalized();
        }
    };
    // The order of the three tests does not matter, as each replaces the result only when it is
    // nearer.
    ball(c.a);
    ball(c.b);
    const Vector3 ba = c.b - c.a;
    const float   l2 = Dot(ba, ba);
    if (l2 > kTiny) {
        const Vector3 oa = ray.origin - c.a;
        // Taking away the part along the core leaves a ray against a circle, in the plane across
        // the capsule.
        const Vector3 dd = ray.direction - ba * (Dot(ray.direction, ba) / l2);
        const Vector3 mm = oa - ba * (Dot(oa, ba) / l2);
        const float   A  = Dot(dd, dd);
        const float   B  = Dot(mm, dd);
        const float   C  = Dot(mm, mm) - r * r;
        // A ray along the core cannot cross the side. An origin within the endless cylinder but
        // outside the capsule is past an end, so it can enter only through a ball.
        if (A > kTiny && C >= 0.0f) {
            const float disc = B * B - A * C;
            if (disc >= 0.0f) {
                // For a core from (0, 0, 0) to (0, 2, 0), radius 0.5, and a ray from (-3, 1, 0)
                // along x: A = 1, B = -3, C = 8.75, so t = 2.5.
                const float t = (-B - std::sqrt(disc)) / A;
                if (t >= 0.0f && t <= ray.length && t < best) {
                    const Vector3 p = ray.origin + ray.direction * t;
                    const float   s = Dot(p - c.a, ba) / l2;
                    // Outside 0 to 1 the point is on the cylinder's extension past an end, where
                    // the capsule has no side.
                    if (s >= 0.0f && s <= 1.0f) {
                        found  = true;
                        best   = t;
                        normal = (p - (c.a + ba * s)).Normalized();
                    }
                }
            }
        }
    }
    if (!found) return std::nullopt;
    return RayEntry{best, normal};
}

// Any unit vector at right angles to `v`.
[[nodiscard]] Vector3 Perpendicular(Vector3 v) {
    // The cross product needs a partner that is not nearly parallel. The 0.9 limit supposes a unit
    // vector; a zero one ends up as Up.
    const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    const Vector3 p     = Cross(v, other).Normalized();
    return p == Vector3::Zero() ? Vector3::Up() : p;
}

// Two balls; `n` points from the fixed one to the moving one.
[[nodiscard]] std::optional<Penetration> PenetrateBalls(Vector3 moving, float rm, Vector3 fixed, float rf) {
    const Vector3 d    = moving - fixed;
    const float   sum  = rm + rf;
    const float   dist = d.Magnitude();
    // Touching exactly is not an overlap. Radii 1 and 0.5 with centres 1.2 apart overlap by 0.3.
    if (dist >= sum) return std::nullopt;
    // With the centres together there is no direction to take, and dividing would give no usable
    // normal, so up is chosen.
    const Vector3 n = dist > 1e-6f ? d / dist : Vector3::Up();
    return Penetration{n, sum - dist};
}

// A ball against a box.
[[nodiscard]] std::optional<Penetration> PenetrateBallBox(Vector3 c, float r, const Shape& box) {
    const Vector3 l       = ToBox(box, c);
    // Clamping gives the point of the box nearest to the centre; it equals the centre itself when
    // that is inside.
    const Vector3 clamped = {Clamp(l.x, -box.half.x, box.half.x), Clamp(l.y, -box.half.y, box.half.y),
                             Clamp(l.z, -box.half.z, box.half.z)};
    const Vector3 d       = l - clamped;
    const float   dist2   = d.SqrMagnitude();
    if (dist2 > 0.0f) {
        if (dist2 >= r * r) return std::nullopt;
        const float dist = std::sqrt(dist2);
        // The overlap is what the radius reaches past the nearest point: a centre 0.3 off a face
        // with radius 0.5 gives 0.2.
        return Penetration{DirectionFromBox(box, d / dist), r - dist};
    }
    // The centre is inside: out through the nearest face.
    int   axis = 0;
    float gap  = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float g = Component(box.half, i) - std::fabs(Component(l, i));
        // With equal gaps the earlier axis stays, so a centre in the exact middle of a cube leaves
        // along its first axis.
        if (g < gap) {
            gap  = g;
            axis = i;
        }
    }
    const float sign = Component(l, axis) < 0.0f ? -1.0f : 1.0f;
    // The centre has to reach the face and then clear it by the radius: at local x = 0.8 in a box
    // of half size 1, radius 0.5, that is 0.2 + 0.5 = 0.7.
    return Penetration{box.axis[axis] * sign, gap + r};
}

[[nodiscard]] std::optional<Penetration> PenetrateCapsuleBox(const Shape& cap, const Shape& box) {
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (ClipSegmentToBox(box, cap.a, cap.b, t0, t1)) {
        // The core runs through the box: push out the middle of the part inside.
        return PenetrateBallBox(cap.a + (cap.b - cap.a) * ((t0 + t1) * 0.5f), cap.radius, box);
    }
    Vector3 s;
    Vector3 q;
    // Only the point on the core is passed on; PenetrateBallBox finds the nearest point of the box
    // by itself.
    ClosestPointsOfSegmentAndBox(cap.a, cap.b, box, s, q);
    return PenetrateBallBox(s, cap.radius, box);
}

// Separating axes of two boxes: their six face axes and the nine edge crosses. Gives the axis
// of least overlap, pointing from `fixed` toward `moving`, or none when one separates them.
[[nodiscard]] std::optional<Penetration> PenetrateBoxes(const Shape& moving, const Shape& fixed) {
    const Vector3 t = moving.center - fixed.center;
    Penetration   best{Vector3::Up(), std::numeric_limits<float>::infinity()};
    // Returns false when the axis separates the boxes, which settles the whole question, so the
    // callers stop at once.
    const auto    test = [&](Vector3 axis, float bias) {
        const float len2 = axis.SqrMagnitude();
        if (len2 < 1e-8f) return true; // parallel edges: no axis
        // Crosses of axes are not unit length; without this, overlaps on different axes could not
        // be compared or used as depths.
        const Vector3 n  = axis / std::sqrt(len2);
        float         ra = 0.0f;
        float         rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Adds up half the width of each box's shadow on the axis.
            ra += Component(moving.half, i) * std::fabs(Dot(moving.axis[i], n));
            rb += Component(fixed.half, i) * std::fabs(Dot(fixed.axis[i], n));
        }
        const float dist    = Dot(t, n);
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap <= 0.0f) return false;
        // The bias weighs only in the comparison; the true overlap is stored. Against a face at
        // 1.0, an edge at 0.96 counts as 1.008 and loses, while one at 0.9 counts as 0.945 and
        // wins with depth 0.9.
        if (overlap * bias < best.depth) best = {dist < 0.0f ? -n : n, overlap};
        return true;
    };
    // Edge axes must be clearly better than a face to win, so that resting boxes stay on faces.
    constexpr float kEdgeBias = 1.05f;
    // Face axes go first, so that the edges are measured against the best face.
    for (int i = 0; i < 3; ++i)
        if (!test(fixed.axis[i], 1.0f)) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (!test(moving.axis[i], 1.0f)) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Cross(moving.axis[i], fixed.axis[j]), kEdgeBias)) return std::nullopt;
    return best;
}

// For a pair computed with its roles swapped: the depth is the same both ways, but the normal must
// point toward the moving shape.
[[nodiscard]] std::optional<Penetration> Flipped(std::optional<Penetration> p) {
    if (p) p->normal = -p->normal;
    return p;
}

} // namespace

Shape Shape::Box(Vector3 center, Vector3 half, Quaternion rotation) {
    Shape s;
    s.kind    = ShapeKind::Box;
    s.center  = center;
    // Negative half sizes would turn the clamps and extents inside out.
    s.half    = Abs(half);
    // An aligned box keeps the axes a new Shape starts with. They must be the world axes, because
    // PenetrateBallBox and PenetrateBoxes read them without checking this flag.
    s.aligned = rotation == Quaternion::Identity();
    if (!s.aligned) {
        s.axis[0] = (rotation * Vector3::Right()).Normalized();
        s.axis[1] = (rotation * Vector3::Up()).Normalized();
        s.axis[2] = (rotation * Vector3::Forward()).Normalized();
    }
    return s;
}

Shape Shape::Sphere(Vector3 center, float radius) {
    Shape s;
    s.kind   = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Shape Shape::Capsule(Vector3 a, Vector3 b, float radius) {
    Shape s;
    s.kind   = ShapeKind::Capsule;
    s.a      = a;
    s.b      = b;
    // Penetrate uses the middle to decide on which side of another capsule this one lies.
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

Bounds Shape::WorldBounds() const {
    switch (kind) {
    case ShapeKind::Box: {
        if (aligned) return {center - half, center + half};
        // Each half size adds its reach along every world axis. A cube of half size 1 turned 45
        // degrees about y reaches about 1.414 in x and z and 1 in y.
        const Vector3 e = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
        return {center - e, center + e};
    }
    case ShapeKind::Sphere: {
        const Vector3 r{radius, radius, radius};
        return {center - r, center + r};
    }
    case ShapeKind::Capsule: {
        const Vector3 r{radius, radius, radius};
        return {Min(a, b) - r, Max(a, b) + r};
    }
    }
    return {center, center};
}

// This is a half extent, the radius or the smallest half size, not the full width; callers that
// size their moves by it rely on that.
float Shape::Thickness() const {
    if (kind == ShapeKind::Box) return std::min({half.x, half.y, half.z});
    return radius;
}

// Moves the points of every kind without looking at `kind`, so that a capsule's ends and middle
// stay together.
void Shape::Translate(Vector3 offset) {
    center += offset;
    a += offset;
    b += offset;
}

// The ray's direction must be unit length, as the ball test relies on it.
std::optional<RayEntry> RayEnter(const Shape& shape, const Ray& ray) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return RayEnterBox(shape, ray);
    case ShapeKind::Sphere:
        return RayEnterSphere(shape, ray);
    case ShapeKind::Capsule:
        return RayEnterCapsule(shape, ray);
    }
    return std::nullopt;
}

// Touching counts as within, unlike in Overlaps. Round shapes are handled by adding their radius
// to the query's and measuring to the centre or core.
bool WithinSphere(const Shape& shape, Vector3 center, float radius) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return SqrDistanceToBox(shape, center) <= radius * radius;
    case ShapeKind::Sphere: {
        const float r = radius + shape.radius;
        return (center - shape.center).SqrMagnitude() <= r * r;
    }
    case ShapeKind::Capsule: {
        const float r = radius + shape.radius;
        return (center - ClosestPointOnSegment(center, shape.a, shape.b)).SqrMagnitude() <= r * r;
    }
    }
    return false;
}

bool Overlaps(const Shape& s, const Shape& t) {
    return Penetrate(s, t).has_value();
}

// `moving` is given where it stands at the end of its motion and is first taken back to the start.
// The result is the fraction of the way, from 0 to 1, or nothing when the shapes do not meet.
std::optional<float> SweepEnter(const Shape& moving, Vector3 motion, const Shape& fixed) {
    Shape start = moving;
    start.Translate(-motion);
    if (Overlaps(start, fixed)) return 0.0f;
    if (moving.kind == ShapeKind::Sphere) {
        // The path is a capsule; the first touch is found by halving the part of it swept.
        const auto swept = [&](float t) {
            return Overlaps(Shape::Capsule(start.center, start.center + motion * t, moving.radius), fixed);
        };
        // Once the path so far overlaps, a longer one does too, which is what makes the halving
        // below valid.
        if (!swept(1.0f)) return std::nullopt;
        float lo = 0.0f, hi = 1.0f;
        // Each round halves the span, so 24 of them leave about 6e-8 of the path.
        for (int i = 0; i < 24; ++i) {
            const float mid        = (lo + hi) * 0.5f;
            (swept(mid) ? hi : lo) = mid;
        }
        // The upper end is the side known to overlap.
        return hi;
    }
    constexpr int kMostPieces = 256;
    // Half the thinner shape's thickness. For thicknesses 0.5 and 1 this is 0.25, so a way of 2 is
    // looked at in 8 places and the answer is a multiple of 0.125, not the exact moment.
    const float   piece       = 0.5f * std::min(moving.Thickness(), fixed.Thickness());
    const float   length      = motion.Magnitude();
    const int     pieces =
        piece > 0.0f ? std::clamp(static_cast<int>(std::ceil(length / piece)), 1, kMostPieces) : kMostPieces;
    // Starts at 1 because the starting place was tested above.
    for (int i = 1; i <= pieces; ++i) {
        const float t  = static_cast<float>(i) / static_cast<float>(pieces);
        // Each place is reckoned from the start, so rounding does not add up along the way.
        Shape       at = start;
        at.Translate(motion * t);
        if (Overlaps(at, fixed)) return t;
    }
    return std::nullopt;
}

// The normal points from `fixed` toward `moving`, and moving the latter by normal times depth is
// meant to part them. PushOut depends on that direction.
std::optional<Penetration> Penetrate(const Shape& moving, const Shape& fixed) {
    using K = ShapeKind;
    switch (moving.kind) {
    case K::Sphere:
        switch (fixed.kind) {
        case K::Sphere:
            return PenetrateBalls(moving.center, moving.radius, fixed.center, fixed.radius);
        case K::Capsule:
            return PenetrateBalls(moving.center, moving.radius,
                                  ClosestPointOnSegment(moving.center, fixed.a, fixed.b), fixed.radius);
        case K::Box:
            return PenetrateBallBox(moving.center, moving.radius, fixed);
        }
        break;
    case K::Capsule:
        switch (fixed.kind) {
        case K::Sphere:
            // A capsule acts as a ball at the point of its core nearest the other shape's centre.
            return PenetrateBalls(ClosestPointOnSegment(fixed.center, moving.a, moving.b), moving.radius,
                                  fixed.center, fixed.radius);
        case K::Capsule: {
            Vector3 p;
            Vector3 q;
            ClosestPointsOfSegments(moving.a, moving.b, fixed.a, fixed.b, p, q);
            auto pen = PenetrateBalls(p, moving.radius, q, fixed.radius);
            // When the cores meet, PenetrateBalls has only its stand-by direction, up, which may
            // run along a core; the depth, the sum of the radii, is kept.
            if (pen && (p - q).SqrMagnitude() <= 1e-12f) {
                // Crossing cores: out sideways from both.
                Vector3 n = Cross(moving.b - moving.a, fixed.b - fixed.a).Normalized();
                // Parallel cores have no cross product, so a direction across the fixed one does
                // instead.
                if (n == Vector3::Zero()) n = Perpendicular((fixed.b - fixed.a).Normalized());
                // Of the two opposite ways out, the one on the side of the moving capsule's middle
                // is taken.
                if (Dot(n, moving.center - fixed.center) < 0.0f) n = -n;
                pen->normal = n;
            }
            return pen;
        }
        case K::Box:
            return PenetrateCapsuleBox(moving, fixed);
        }
        break;
    case K::Box:
        switch (fixed.kind) {
        case K::Sphere:
            // The ball is the fixed shape here, so the push found for it is turned round to serve
            // the box.
            return Flipped(PenetrateBallBox(fixed.center, fixed.radius, moving));
        case K::Capsule:
            return Flipped(PenetrateCapsuleBox(fixed, moving));
        case K::Box:
            return PenetrateBoxes(moving, fixed);
        }
        break;
    }
    return std::nullopt;
}

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float   l2 = Dot(ab, ab);
    // A segment with no length would divide by zero; its start stands for all of it.
    if (l2 <= kTiny) return a;
    // For a segment from (0, 0, 0) to (4, 0, 0) and the point (5, 1, 0), 20 / 16 = 1.25 is clamped
    // to 1, the far end.
    return a + ab * Clamp01(Dot(p - a, ab) / l2);
}

// A point inside the box comes back as itself, apart from rounding, not moved to the surface.
Vector3 ClosestPointOnBox(const Shape& box, Vector3 p) {
    const Vector3 l = ToBox(box, p);
    return FromBox(box, {Clamp(l.x, -box.half.x, box.half.x), Clamp(l.y, -box.half.y, box.half.y),
                         Clamp(l.z, -box.half.z, box.half.z)});
}

void ClosestPointsOfSegments(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ) {
    const Vector3 d1 = p1 - p0;
    const Vector3 d2 = q1 - q0;
    const Vector3 r  = p0 - q0;
    const float   a  = Dot(d1, d1);
    const float   e  = Dot(d2, d2);
    const float   f  = Dot(d2, r);
    float         s  = 0.0f;
    float         t  = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        onP = p0;
        onQ = q0;
        return;
    }
    // The first segment is a point here, so s stays 0 and only the place on the second is sought.
    if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            const float b     = Dot(d1, d2);
            const float denom = a * e - b * b;
            // On parallel lines many pairs are equally near, so s starts at 0 and the steps below
            // find the matching t.
            s                 = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t                 = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be found again for that
            // end. Between (0, 0, 0)-(2, 0, 0) and (3, 1, 0)-(3, 5, 0), t = -0.25 becomes 0 and s
            // is 1, giving (2, 0, 0) and (3, 1, 0).
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

void ClosestPointsOfSegmentAndBox(Vector3 p0, Vector3 p1, const Shape& box, Vector3& onSegment,
                                  Vector3& onBox) {
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (ClipSegmentToBox(box, p0, p1, t0, t1)) {
        // A crossing has distance zero, and both outputs get the first point of the segment that
        // lies inside the box.
        onSegment = onBox = p0 + (p1 - p0) * t0;
        return;
    }
    // Apart: the nearest pair involves an end of the segment or an edge of the box.
    float      best = std::numeric_limits<float>::infinity();
    const auto keep = [&](Vector3 s, Vector3 q) {
        // The best distance starts at infinity, so the first call sets both outputs; later ones
        // must be strictly nearer.
        const float d = (s - q).SqrMagnitude();
        if (d < best) {
            best      = d;
            onSegment = s;
            onBox     = q;
        }
    };
    // The ends cover the cases where the nearest point lies on a face; the twelve edges below
    // cover the rest.
    keep(p0, ClosestPointOnBox(box, p0));
    keep(p1, ClosestPointOnBox(box, p1));
    const Vector3 h = box.half;
    for (int axis = 0; axis < 3; ++axis) {
        // The four edges along `axis`.
        for (int corner = 0; corner < 4; ++corner) {
            // The two bits of `corner` choose the signs on the other two axes: corner 2 gives u =
            // -1 and v = 1.
            const float u = (corner & 1) ? 1.0f : -1.0f;
            const float v = (corner & 2) ? 1.0f : -1.0f;
            Vector3     e0;
            Vector3     e1;
            if (axis == 0) {
                e0 = {-h.x, u * h.y, v * h.z};
                e1 = {h.x, u * h.y, v * h.z};
            } else if (axis == 1) {
                e0 = {u * h.x, -h.y, v * h.z};
                e1 = {u * h.x, h.y, v * h.z};
            } else {
                e0 = {u * h.x, v * h.y, -h.z};
                e1 = {u * h.x, v * h.y, h.z};
            }
            Vector3 s;
            Vector3 q;
            // The edge is built in the box's frame and turned to world space, where the segment is
            // given.
            ClosestPointsOfSegments(p0, p1, FromBox(box, e0), FromBox(box, e1), s, q);
            keep(s, q);
        }
    }
}

} // namespace vorrowdun::engine
