// One frame of the screen fades: an alpha value moves by a rate per second of scaled frame time
// until it passes its end (0.99 going in, 0.01 going out); the caller then shows exactly 1 or 0
// and may go on from the value as the step left it.
#pragma once

namespace vorrowdun {

struct FadeStep {
    // Raises `alpha`; true once it is at 0.99 or above.
    static bool In(float& alpha, float perSecond);
    // Lowers `alpha`; true once it is at 0.01 or below.
    static bool Out(float& alpha, float perSecond);
};

} // namespace vorrowdun
