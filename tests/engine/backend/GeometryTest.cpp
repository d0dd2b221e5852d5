// The placeholder meshes and the camera matrix: each mesh fills the size its name promises (the
// colliders' default shapes) with unit normals pointing out of it, unknown names fall back to the
// box, and the camera puts world points where the interface looks for them.
#include "engine/backend/Matrix4.h"
#include "engine/backend/Meshes.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

TEST(Meshes, EachShapeFillsItsBoundsWithNormalsPointingOut) {
    struct Row {
        const char* name;
        Vector3     half; // half extents of its bounds
    };
    // clang-format off
    const Row rows[] = {
        {"box",      {0.5f, 0.5f, 0.5f}},
        {"sphere",   {0.5f, 0.5f, 0.5f}},
        {"capsule",  {0.5f, 1.0f, 0.5f}},
        {"plane",    {0.5f, 0.0f, 0.5f}},
        {"cylinder", {0.5f, 1.0f, 0.5f}},
    };
    // clang-format on
    for (const Row& r : rows) {
        ASSERT_TRUE(KnowsMesh(r.name)) << r.name;
        const MeshData mesh = BuildMesh(ShapeOfMesh(r.name));
        ASSERT_FALSE(mesh.indices.empty()) << r.name;
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << r.name;
        for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << r.name;
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << r.name;
            // Every shape is centred and convex: out of it is away from the centre.
            const float out = r.half.y == 0.0f ? v.normal.y : Dot(v.normal, v.position);
            EXPECT_GT(out, 0.0f) << r.name << " at " << v.position.x << "," << v.position.y << ","
                                 << v.position.z;
        }
        for (auto [l, h, want] :
             {std::tuple{lo.x, hi.x, r.half.x}, {lo.y, hi.y, r.half.y}, {lo.z, hi.z, r.half.z}}) {
            EXPECT_NEAR(l, -want, 1e-3f) << r.name;
            EXPECT_NEAR(h, want, 1e-3f) << r.name;
        }
    }
    EXPECT_FALSE(KnowsMesh("teapot"));
    EXPECT_EQ(ShapeOfMesh("teapot"), MeshShape::Box);
}

// World canvases are drawn through the camera's matrix and hit through the interface's own
// mapping: both must put a world point at the same place on the screen.
TEST(CameraMatrix, PutsWorldPointsWhereTheInterfaceLooksForThem) {
    struct Row {
        Vector3 position;
        Vector3 euler;
        Vector3 point;
    };
    // clang-format off
    const Row rows[] = {
        {{0.0f, 0.0f, -10.0f}, {0.0f,  0.0f,   0.0f}, {1.0f,  2.0f,  0.0f}},
        {{0.0f, 9.0f, -13.0f}, {35.0f, 0.0f,   0.0f}, {-3.0f, 0.5f,  2.0f}},
        {{5.0f, 3.0f, 5.0f},   {20.0f, 225.0f, 0.0f}, {0.0f,  0.0f,  0.0f}},
        {{0.0f, 0.0f, 0.0f},   {0.0f,  90.0f, 15.0f}, {10.0f, 1.0f, -0.5f}},
    };
    // clang-format on
    for (const Row& r : rows) {
        ViewVolume view;
        view.position                         = r.position;
        view.rotation                         = Quaternion::FromEuler(r.euler);
        const std::optional<Vector2> expected = WorldToScreen(view, r.point);
        ASSERT_TRUE(expected);
        const Vector3 ndc = Matrix4::ViewProjection(view).TransformPoint(r.point);
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * kScreenWidth, expected->x, 0.05f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * kScreenHeight, expected->y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // Depth runs from the near plane (-1) to the far one (+1).
    ViewVolume view;
    EXPECT_NEAR(Matrix4::ViewProjection(view).TransformPoint({0.0f, 0.0f, view.nearPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(Matrix4::ViewProjection(view).TransformPoint({0.0f, 0.0f, view.farPlane}).z, 1.0f, 1e-4f);
}

} // namespace
} // namespace vorrowdun::engine
