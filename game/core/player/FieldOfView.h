// The player's view scan, on the player's own object: five times a second it looks at the
// colliders around the player. Dropped items and coins are called over, warm objects warm the
// player, and the nearest other collider inside the view cone in front becomes the player's
// target, marked by the target sign; a placed structure as the target brings up the structure
// button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/CollisionSpace.h"

#include <vector>

namespace vorrowdun {

class PlayerCtrl;
class UIMngr;

class FieldOfView : public engine::Component {
public:
    engine::Ref<PlayerCtrl> playerCtrl;
    engine::Ref<UIMngr>     uiMngr;            // tagged "UIManager"
    float                   viewRadius = 0.0f; // scene value
    float                   viewAngle  = 0.0f; // scene value: the full cone; halved at the first frame
    engine::LayerMask       targetMask = 0;    // scene value
    std::vector<engine::Ref<engine::Collider>> targetsInViewRadius;
    float                                      tempDist    = 100.0f;
    float                                      dstToTarget = 0.0f;
    bool                                       movingSign  = false;
    engine::Ref<engine::GameObject>            tempTargetObj;
    engine::Ref<engine::GameObject>            targetSign; // tagged "GuideTarget"
    int                                        warmObjectLayer = 20;
    int                                        dropItemLayer   = 21;
    int                                        dropCoinLayer   = 25;
    int                                        yesAstarLayer   = 23; // walls and doors, which a weapon skips

    // One scan.
    void FindVisibleTargets();

    engine::Routine FindTargetsWithDelay();
    // Keeps the sign on a targeted creature, every frame, while it lives.
    engine::Routine SmoothMoveSign();

protected:
    void OnStart() override;

private:
    void ShowSign();
    void StopSign();

    engine::WaitSeconds delay02Sec{0.2f};
};

} // namespace vorrowdun
