// The cannon: its turret turns smoothly toward the creatures in range, and it fires at the first
// living one on a reload counted frame by frame, resting a moment after each shot before it
// turns again.
#pragma once

#include "engine/math/Quaternion.h"
#include "game/world/structures/AttackTowerBase.h"

namespace vorrowdun {

class Cannon : public AttackTowerBase {
public:
    static constexpr const char* kTurretPath = "MovingObj";
    static constexpr const char* kMuzzlePath = "MovingObj/Muzzle";

    engine::Ref<engine::Transform> cannon;                // the turret
    float                          turnSpeed     = 5.0f;  // the turn's weight is frame time x this, at most 1
    float                          firePauseTime = 0.25f; // no turning this long after a shot
    float                          reloadTimeCount = 0.0f; // seconds since the last shot, counted per frame
    float                          nextTurnCount   = 0.0f;
    engine::Quaternion             desiredRotation;

    engine::Routine CheckState() override;
    void            Attack(int index) override;
    // Aims the turret's wish at `position`.
    void CalculateAimPosition(engine::Vector3 position);

protected:
    void OnStart() override;
    void OnDisable() override;
};

} // namespace vorrowdun
