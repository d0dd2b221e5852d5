// The loading spinner: while shown it turns clockwise at `speed` degrees per second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class RotationLoadingBar : public engine::Component {
public:
    float speed = 300.0f;

    engine::Routine RotationgBar();

protected:
    void OnEnable() override;

private:
    float                  curAngle_  = 0.0f;
    static constexpr float limitAngle = -360.0f;
};

} // namespace vorrowdun
