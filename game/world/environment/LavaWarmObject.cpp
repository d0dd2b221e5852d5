/*
 * Heats the player through VDSystem on contact, then ignores further contact until CheckCoolTime
 * clears `warming`.
 */
#include "game/world/environment/LavaWarmObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"

namespace vorrowdun {

void LavaWarmObject::OnStart() {
    VD = TaggedComponent<VDSystem>("GameManager");
}

void LavaWarmObject::OnDisable() {
    // If disabling cuts the cool-down short, nothing else would clear the flag.
    warming = false;
}

void LavaWarmObject::OnTriggerEnter(engine::Collider& other) {
    Touched(other);
}

void LavaWarmObject::OnTriggerStay(engine::Collider& other) {
    // Staying inside counts as touching, so a player who stands still is warmed again after each
    // cool-down.
    Touched(other);
}

void LavaWarmObject::Touched(engine::Collider& other) {
    if (!warming && other.gameObject().CompareTag("Player")) CallPlayerHeatUp();
}

void LavaWarmObject::CallPlayerHeatUp() {
    warming = true;
    if (VD && VD->playerCtrl) VD->playerCtrl->UpHeat(warmPower);
    StartRoutine("CheckCoolTime", CheckCoolTime());
}

engine::Routine LavaWarmObject::CheckCoolTime() {
    co_await engine::WaitSeconds(warmWaitTime);
    warming = false;
}

} // namespace vorrowdun
