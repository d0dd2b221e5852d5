// Keeps the game camera at its scene offset from the player, without turning or smoothing: the
// camera stands where the scene put it, moved by the player's place (the player starts at the
// origin). It follows after the frame's movement, so it never trails by a frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace vorrowdun {

class CameraFollow : public engine::Component {
protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::Transform> targetTr; // the player's
    engine::Ref<engine::Transform> cameraTr;
    engine::Vector3                cameraPos; // the camera's place when the scene starts
};

} // namespace vorrowdun
