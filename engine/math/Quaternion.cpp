/*
 * Builds, blends, combines and takes apart rotations held as quaternions. FromEuler and
 * LookRotation build them from angles or directions, and EulerAngles goes back by way of a
 * rotation matrix. The formulas expect unit length, and the product and vector rotation do not
 * normalise, so callers that chain many products should call Normalized. Since q and -q are the
 * same rotation, the blends and Angle allow for the sign of the dot product.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Scalar.h"

#include <cmath>

namespace vorrowdun::engine {

namespace {

// Rotation matrix rows of a unit quaternion.
struct Matrix3 {
    // Indexed as m[row][column].
    float m[3][3];
};

Matrix3 ToMatrix(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1.0f - 2.0f * (yy + zz), 2.0f * (xy - wz), 2.0f * (xz + wy)},
             {2.0f * (xy + wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz - wx)},
             {2.0f * (xz - wy), 2.0f * (yz + wx), 1.0f - 2.0f * (xx + yy)}}};
}

// The quaternion of a rotation matrix whose columns are the rotated x, y and z axes.
Quaternion FromColumns(Vector3 c0, Vector3 c1, Vector3 c2) {
    const float m00 = c0.x, m01 = c1.x, m02 = c2.x;
    const float m10 = c0.y, m11 = c1.y, m12 = c2.y;
    const float m20 = c0.z, m21 = c1.z, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion  q;
    // Each branch divides by four times a component that is large in its case, so `s` stays well
    // away from zero. A half turn about x has trace -1 and takes the m00 branch: s is 4 and the
    // result is (1, 0, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q             = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q             = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q             = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q             = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    // Quaternions hold half the angle: 90 degrees about +y gives about (0, 0.707, 0, 0.707).
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s    = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor turns a vector first, so this order means z, then x, then y. EulerAngles
// undoes exactly this order, so the two must change together.
Quaternion Quaternion::FromEuler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
           AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Cross(up, f).Normalized();
    // The substitute axis is Forward when `f` itself is nearly vertical, as crossing with Up would
    // then give zero again.
    if (r == Vector3::Zero()) {
        // `up` is parallel to `forward`: any right-angle axis will do; keep it stable.
        r = Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
    }
    const Vector3 u = Cross(f, r);
    return FromColumns(r, u, f);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // A negative dot means the blend would go the long way round; negating b keeps its rotation
    // and picks the shorter arc.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t       = Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a sine close to zero below. This also keeps a dot
    // rounded above 1 away from acos.
    if (d > 0.9995f) return Lerp(a, b, t);
    const float theta = std::acos(d);
    const float s     = std::sin(theta);
    const float wa    = std::sin((1.0f - t) * theta) / s;
    const float wb    = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a limit beyond the angle stops at `to`.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
    const Matrix3 r = ToMatrix(Normalized());
    // In the y-x-z order this element is minus the sine of the x angle. The clamp keeps rounding
    // from pushing asin out of its domain.
    const float   s = Clamp(-r.m[1][2], -1.0f, 1.0f);
    float         ex, ey, ez;
    ex = std::asin(s);
    // Past about 89.2 degrees the cosine of x nearly vanishes, and both atan2 calls would work on
    // noise.
    if (std::fabs(s) < 0.9999f) {
        ey = std::atan2(r.m[0][2], r.m[2][2]);
        ez = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Looking straight up or down: the y and z turns are one; give it all to y.
        ey = std::atan2(-r.m[2][0], r.m[0][0]);
        // With z at zero the first column is (cos y, 0, -sin y), from which y was just read.
        ez = 0.0f;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of no length has no direction to keep; identity avoids dividing by zero.
    if (m < 1e-15f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(q x v) + 2 q x (q x v), with q the vector part.
    const Vector3 q{x, y, z};
    // For 90 degrees about +y and v = (0, 0, 1), t is about (1.414, 0, 0); the sum below then
    // gives (1, 0, 0).
    const Vector3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

float Angle(Quaternion a, Quaternion b) {
    // The dot is the cosine of half the angle, hence the factor 2 below. Rotations less than about
    // 0.16 degrees apart count as equal, which lets RotateTowards land exactly on its target.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

} // namespace vorrowdun::engine
