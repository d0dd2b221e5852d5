/*
 * Checks which world points a camera's view volume contains, using one fixed camera pose and a
 * table of points around the edges of the view.
 */
#include "engine/render/ViewVolume.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

TEST(ViewVolume, PointsInsideAndOutsideTheFrustum) {
    // The game camera: above and behind the player, looking down at 45 degrees along -z.
    ViewVolume v;
    v.position = {0.0f, 10.0f, 10.0f};
    // The direction runs from the position to the origin: (0, 0, 0) - (0, 10, 10) = (0, -10, -10).
    v.rotation = Quaternion::LookRotation(Vector3{0.0f, -10.0f, -10.0f});
    struct Row {
        Vector3     point;
        bool        inside;
        const char* what;
    };
    // The side rows lie 14.1 deep: 12 across is about 40 degrees off the axis, 30 across about 65.
    // The far rows lie about 990 and 1032 along the view, so the far plane must fall between them.
    const Row rows[] = {
        {{0, 0, 0}, true, "the player under the centre of the view"},
        {{12, 0, 0}, true, "to the side, within the wider horizontal angle"},
        {{30, 0, 0}, false, "far to the side"},
        {{0, 0, 25}, false, "behind the camera"},
        {{0, 10.0f, 9.8f}, false, "nearer than the near plane"},
        {{0, -690, -690}, true, "far along the view"},
        {{0, -720, -720}, false, "beyond the far plane"},
    };
    for (const Row& row : rows) EXPECT_EQ(v.Contains(row.point), row.inside) << row.what;
}

} // namespace
} // namespace vorrowdun::engine
