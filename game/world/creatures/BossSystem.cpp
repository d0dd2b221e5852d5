#include "game/world/creatures/BossSystem.h"

#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"

namespace vorrowdun {

engine::Ref<BossSystem> BossSystem::instance;

void BossSystem::OnCreate() {
    if (!instance) instance = this;
}

void BossSystem::StopCastSpell() {
    if (const VDSystem* VD = VDSystem::Find(); VD && VD->playerCtrl)
        VD->playerCtrl->PS = PlayerCtrl::PlayerState::Idle;
}

} // namespace vorrowdun
