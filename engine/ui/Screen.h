// The logical screen every touch, rect and screen position uses: 1920 x 1080 with y up. A
// window of another size shows it letterboxed; the main camera maps world points onto it.
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/ViewVolume.h"

#include <optional>

namespace vorrowdun::engine {

inline constexpr float kScreenWidth  = 1920.0f;
inline constexpr float kScreenHeight = 1080.0f;

// The largest 16:9 area of a window (pixels from its top-left corner, y down) that shows the
// logical screen, with bars on the two sides or above and below.
struct Letterbox {
    float   scale = 1.0f; // window pixels per logical unit
    Vector2 offset;       // window pixel of the logical screen's top-left corner

    [[nodiscard]] static Letterbox Fit(int windowWidth, int windowHeight);
    // A window pixel as a logical point; points on the bars fall outside 0..1920 x 0..1080.
    [[nodiscard]] Vector2 ToLogical(Vector2 windowPixel) const;
    [[nodiscard]] Vector2 ToWindow(Vector2 logical) const;
};

// Whether a logical point lies on the screen (its edges included).
[[nodiscard]] constexpr bool OnScreen(Vector2 p) {
    return p.x >= 0.0f && p.x <= kScreenWidth && p.y >= 0.0f && p.y <= kScreenHeight;
}

// Where a world point appears on the logical screen seen through `view`; none when it lies
// behind the camera or in its plane. Points beside the view fall outside the screen.
[[nodiscard]] std::optional<Vector2> WorldToScreen(const ViewVolume& view, Vector3 world);
// The unit world direction from the camera through a logical screen point.
[[nodiscard]] Vector3 ScreenToDirection(const ViewVolume& view, Vector2 screen);

} // namespace vorrowdun::engine
