#include "engine/backend/Meshes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace vorrowdun::engine {

namespace {

struct NamedShape {
    std::string_view name;
    MeshShape        shape;
};

// clang-format off
constexpr std::array<NamedShape, kMeshShapeCount> kShapes{{
    {"box",      MeshShape::Box},
    {"sphere",   MeshShape::Sphere},
    {"capsule",  MeshShape::Capsule},
    {"plane",    MeshShape::Plane},
    {"cylinder", MeshShape::Cylinder},
}};
// clang-format on

constexpr float kPi       = std::numbers::pi_v<float>;
constexpr int   kSegments = 24; // around the y axis
constexpr int   kRings    = 12; // pole to pole on a sphere, per cap on a capsule

void AddQuad(MeshData& mesh, Vector3 centre, Vector3 right, Vector3 up) {
    const Vector3 normal = Cross(right, up).Normalized() * -1.0f;
    const auto    base   = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector3 corner[4]{centre - right - up, centre - right + up, centre + right + up,
                            centre + right - up};
    const Vector2 uv[4]{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corner[i], normal, uv[i]});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// A surface of revolution about y: `profile(t)` for t in 0..1 gives (radius, height) and the
// profile's outward normal in the (radius, height) plane.
template <class Profile> void AddRevolved(MeshData& mesh, int rows, Profile profile) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        const float t                  = static_cast<float>(r) / static_cast<float>(rows);
        const auto [radius, height, n] = profile(t);
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(kSegments);
            const float c = std::cos(a);
            const float d = std::sin(a);
            mesh.vertices.push_back({{radius * c, height, radius * d},
                                     Vector3{n.x * c, n.y, n.x * d}.Normalized(),
                                     {static_cast<float>(s) / static_cast<float>(kSegments), t}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            const std::uint32_t a = base + r * stride + s;
            const std::uint32_t b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
}

struct ProfilePoint {
    float   radius;
    float   height;
    Vector2 normal;
};

// A disc at `height` facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float height, float facing) {
    AddRevolved(mesh, 1, [&](float t) {
        return ProfilePoint{facing > 0.0f ? 0.5f * (1.0f - t) : 0.5f * t, height, {0.0f, facing}};
    });
}

// Half a circle from the bottom pole (t 0) to the top pole (t 1), of radius 0.5, its equator
// stretched apart by `stretch` (0 for a sphere).
ProfilePoint Rounded(float t, float stretch) {
    const float a      = kPi * (t - 0.5f);
    const float radius = 0.5f * std::cos(a);
    const float height = 0.5f * std::sin(a) + (t < 0.5f ? -stretch : t > 0.5f ? stretch : 0.0f) * 0.5f;
    return {radius, height, {std::cos(a), std::sin(a)}};
}

} // namespace

bool KnowsMesh(std::string_view name) {
    for (const NamedShape& s : kShapes)
        if (s.name == name) return true;
    return false;
}

MeshShape ShapeOfMesh(std::string_view name) {
    for (const NamedShape& s : kShapes)
        if (s.name == name) return s.shape;
    return MeshShape::Box;
}

MeshData BuildMesh(MeshShape shape) {
    MeshData mesh;
    switch (shape) {
    case MeshShape::Box: {
        const Vector3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
        AddQuad(mesh, z, x * -1.0f, y); // +z
        AddQuad(mesh, z * -1.0f, x, y); // -z
        AddQuad(mesh, x, z, y);         // +x
        AddQuad(mesh, x * -1.0f, z * -1.0f, y);
        AddQuad(mesh, y, x, z); // +y
        AddQuad(mesh, y * -1.0f, x, z * -1.0f);
        break;
    }
    case MeshShape::Sphere:
        AddRevolved(mesh, kRings, [](float t) { return Rounded(t, 0.0f); });
        break;
    case MeshShape::Capsule:
        // The caps are half spheres; the equator opens into the straight part of height 1.
        AddRevolved(mesh, kRings * 2 + 1, [](float t) { return Rounded(t, 1.0f); });
        break;
    case MeshShape::Plane:
        AddQuad(mesh, {}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f});
        break;
    case MeshShape::Cylinder:
        AddRevolved(mesh, 1, [](float t) { return ProfilePoint{0.5f, 2.0f * t - 1.0f, {1.0f, 0.0f}}; });
        AddDisc(mesh, 1.0f, 1.0f);
        AddDisc(mesh, -1.0f, -1.0f);
        break;
    }
    return mesh;
}

} // namespace vorrowdun::engine
