// The camera matrix puts world points where the interface looks for them.
#include "engine/backend/Matrix4.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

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
