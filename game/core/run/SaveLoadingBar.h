// The save spinner: while shown its first child turns 8 degrees per frame, and 0.7 s after it
// is shown it hides itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class SaveLoadingBar : public engine::Component {
public:
    engine::Routine RotationgBar();
    engine::Routine Stop();

protected:
    void OnEnable() override;

private:
    float                  loadingTime_    = 0.0f; // the child's angle
    static constexpr float fishingBarSpeed = 8.0f;
};

} // namespace vorrowdun
