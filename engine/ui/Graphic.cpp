/*
 * Gives a graphic its rectangle on construction, so Rect finds one already there.
 */
#include "engine/ui/Graphic.h"

#include "engine/math/Scalar.h"

#include <cmath>

namespace vorrowdun::engine {

Graphic::Graphic() {
    RectTransform::Of(gameObject());
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

} // namespace vorrowdun::engine
