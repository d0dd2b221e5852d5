#include "game/world/creatures/BossSystem.h"

#include "engine/math/Quaternion.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"

namespace vorrowdun {

engine::Ref<BossSystem> BossSystem::instance;

void BossSystem::OnCreate() {
    if (!instance) instance = this;
}

void BossSystem::StartCastSpell(engine::GameObject& altar) {
    curAltarObj = altar;
    if (const VDSystem* VD = VDSystem::Find(); VD && VD->playerCtrl) {
        VD->playerCtrl->PS = PlayerCtrl::PlayerState::Dance;
        VD->playerCtrl->transform().SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
    }
    casting = true;
    if (SoundMngr::instance) SoundMngr::instance->CallBossSpellSound();
}

void BossSystem::StopCastSpell() {
    curAltarObj.Reset();
    if (const VDSystem* VD = VDSystem::Find(); VD && VD->playerCtrl)
        VD->playerCtrl->PS = PlayerCtrl::PlayerState::Idle;
    casting = false;
}

} // namespace vorrowdun
