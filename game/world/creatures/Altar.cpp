#include "game/world/creatures/Altar.h"

#include "game/core/feedback/MessageMngr.h"
#include "game/world/creatures/BossSystem.h"

namespace vorrowdun {

void Altar::CastSpell() {
    if (!BossSystem::instance) return;
    BossSystem& boss = *BossSystem::instance;
    if (boss.calledBoss) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(19);
    } else if (boss.casting) {
        boss.StopCastSpell();
    } else {
        boss.StartCastSpell(gameObject());
    }
}

} // namespace vorrowdun
