#include "game/world/structures/WarmObject.h"

#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"

namespace vorrowdun {

void WarmObject::CallPlayerHeatUp() {
    if (warming) return;
    warming = true;
    if (const VDSystem* VD = VDSystem::Find(); VD && VD->playerCtrl) VD->playerCtrl->UpHeat(warmPower);
    StartRoutine("CheckCoolTime", CheckCoolTime());
}

engine::Routine WarmObject::CheckCoolTime() {
    co_await engine::WaitSeconds(warmWaitTime);
    warming = false;
}

void WarmObject::OnDisable() {
    warming = false;
    StopRoutine("CheckCoolTime");
}

} // namespace vorrowdun
