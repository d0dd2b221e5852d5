// A lobby button that opens a reward panel and pulses around its own size: the sign-in's
// (AwardOfBut) and the spin wheel's (WheelShowBut).
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class PulsingButton : public engine::Component {
public:
    bool  isOpen      = true; // not read
    float sizeSpeed   = 0.8f; // the scale moves by sizeSpeed × 0.01 a frame
    float size        = 0.1f; // within temp ± size
    float temp        = 1.0f; // the button's x scale at creation
    float localScalex = 1.0f;
    bool  direction   = true;

protected:
    void OnCreate() override;
    // Binds the button on the same object to Open, removing its earlier listeners.
    void         OnStart() override;
    void         OnFrame() override;
    virtual void Open() = 0;
};

} // namespace vorrowdun
