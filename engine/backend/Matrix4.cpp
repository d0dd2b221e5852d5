/*
 * Builds the column-major matrices that place objects and project them to clip space. Points are
 * treated as columns, so in a product the right-hand matrix acts first. ViewProjection relies on
 * this: it multiplies its projection by the camera matrix, so a world point enters camera space
 * before perspective applies.
 */
#include "engine/backend/Matrix4.h"

namespace vorrowdun::engine {

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4 Matrix4::Placement(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The columns are the rotated, scaled axes, so the matrix turns exactly as the engine does.
    const Vector3 x = rotation * Vector3::Right() * scale.x;
    const Vector3 y = rotation * Vector3::Up() * scale.y;
    const Vector3 z = rotation * Vector3::Forward() * scale.z;
    Matrix4       r;
    r.m = {x.x, x.y, x.z, 0.0f, y.x,        y.y,        y.z,        0.0f,
           z.x, z.y, z.z, 0.0f, position.x, position.y, position.z, 1.0f};
    return r;
}

Matrix4 Matrix4::ViewProjection(const ViewVolume& view) {
    // Camera space: rotate the world back by the camera's rotation around its position.
    const Quaternion inverse = view.rotation.Inverse();
    const Vector3    x       = inverse * Vector3::Right();
    const Vector3    y       = inverse * Vector3::Up();
    const Vector3    z       = inverse * Vector3::Forward();
    // The move is rotated too, because it acts after the rotation: inverse * (p - position) equals
    // inverse * p + t.
    const Vector3    t       = inverse * -view.position;
    Matrix4          camera;
    camera.m = {x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, t.x, t.y, t.z, 1.0f};

    const float f   = 1.0f / view.HalfHeightAtOne();
    const float n   = view.nearPlane;
    const float far = view.farPlane;
    Matrix4     proj;
    proj.m[0]  = f / view.aspect;
    proj.m[5]  = f;
    // Depth is divided by w, which is z. With near 1 and far 3 these entries are 2 and -3, so z =
    // 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1. The two planes must differ.
    proj.m[10] = (far + n) / (far - n);
    proj.m[11] = 1.0f; // w = camera-space z: +z looks into the screen
    proj.m[14] = -2.0f * far * n / (far - n);
    return proj * camera;
}

Matrix4 Matrix4::ScreenProjection(float width, float height) {
    Matrix4 r = Identity();
    // At width 800, x = 0 lands on -1 and x = 800 on 2 - 1 = 1.
    r.m[0]    = 2.0f / width;
    r.m[5]    = 2.0f / height;
    r.m[10]   = -1.0f;
    r.m[12]   = -1.0f;
    r.m[13]   = -1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // For a perspective matrix w is zero in the camera's own plane and negative behind it, so
    // callers need points in front.
    return Vector3{x, y, z} / w;
}

} // namespace vorrowdun::engine
