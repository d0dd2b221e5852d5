/*
 * Moves the content by the pointer's whole travel since the press.
 */
#include "engine/ui/ScrollStrip.h"

#include "engine/math/Scalar.h"

namespace vorrowdun::engine {

float ScrollStrip::ContentX() const {
    return content_ ? content_->LocalPosition().x : 0.0f;
}

void ScrollStrip::SetContentX(float x) {
    if (!content_) return;
    Vector3 p = content_->LocalPosition();
    p.x       = x;
    content_->SetLocalPosition(p);
}

void ScrollStrip::SetLimits(float minX, float maxX) {
    // Crossed limits collapse to minX, which pins the content.
    limits_ = Limits{minX, maxX < minX ? minX : maxX};
}

void ScrollStrip::OnDragBegan(const PointerEvent& /*e*/) {
    startX_ = ContentX();
}

void ScrollStrip::OnDragged(const PointerEvent& e) {
    // Not summed from deltas, so overshoot past a limit is not lost.
    float x = startX_ + (e.position.x - e.pressPosition.x);
    if (limits_) x = Clamp(x, limits_->min, limits_->max);
    SetContentX(x);
}

} // namespace vorrowdun::engine
