/*
 * Converts between window pixels, logical points and world space. Fit chooses the scale and bars
 * that ToLogical and ToWindow then undo or apply, and the two camera functions are each other's
 * inverse up to depth.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace vorrowdun::engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    // At least one pixel, so that the scale ToLogical divides by is not 0.
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    Letterbox   box;
    // A 1280 x 1024 window gets scale 0.667 and bars of 152 pixels above and below.
    box.scale  = std::min(w / kScreenWidth, h / kScreenHeight);
    box.offset = {(w - kScreenWidth * box.scale) * 0.5f, (h - kScreenHeight * box.scale) * 0.5f};
    return box;
}

Vector2 Letterbox::ToLogical(Vector2 windowPixel) const {
    const Vector2 p = (windowPixel - offset) / scale;
    return {p.x, kScreenHeight - p.y};
}

Vector2 Letterbox::ToWindow(Vector2 logical) const {
    return Vector2{logical.x, kScreenHeight - logical.y} * scale + offset;
}

std::optional<Vector2> WorldToScreen(const ViewVolume& view, Vector3 world) {
    const Vector3 local = view.rotation.Inverse() * (world - view.position);
    if (local.z <= 0.0f) return std::nullopt;
    // Half the height visible at the point's depth.
    const float halfHeight = local.z * view.HalfHeightAtOne();
    const float halfWidth  = halfHeight * view.aspect;
    return Vector2{(local.x / halfWidth + 1.0f) * 0.5f * kScreenWidth,
                   (local.y / halfHeight + 1.0f) * 0.5f * kScreenHeight};
}

Vector3 ScreenToDirection(const ViewVolume& view, Vector2 screen) {
    const float   t = view.HalfHeightAtOne();
    const Vector3 local{(screen.x / kScreenWidth * 2.0f - 1.0f) * t * view.aspect,
                        (screen.y / kScreenHeight * 2.0f - 1.0f) * t, 1.0f};
    return (view.rotation * local).Normalized();
}

} // namespace vorrowdun::engine
