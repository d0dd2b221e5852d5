// Spins a marker about its z axis and lets it breathe between 0.9 and 1 of its size while shown.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class CircleSlashRotate : public engine::Component {
public:
    float rotateSpeed = 7.0f;  // degrees per second
    float rotateCount = 0.0f;  // the current angle
    float scaleCount  = 1.0f;  // the current scale
    float scaleSpeed  = 0.15f; // per second
    float scaleMin    = 0.9f;
    float scaleMax    = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RotateChoiceEffect();
    engine::Routine ScaleChoiceEffect();
};

} // namespace vorrowdun
