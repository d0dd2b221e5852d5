/*
 * Damage reaches a natural object along two paths. Hurt lowers HP and, once it is used up, picks a
 * removal by the kind in the object's table row, mostly handing naturalIndex and the position to
 * the manager. HurtFromNPC hides the object itself without consulting the row. A surviving object
 * flashes on either path. Objects are hidden and shown again rather than destroyed, so enabling
 * restores full HP and disabling restores the material.
 */
#include "game/world/naturals/NaturalObject.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalMngr.h"

#include <algorithm>
#include <string>

namespace vorrowdun {

namespace {

SoundMngr* Sound() {
    return SoundMngr::instance.Get();
}

} // namespace

void NaturalObject::OnCreate() {
    meshRender = gameObject().GetComponentInChildren<engine::Renderer>(true);
    // Kept before the first flash, so there is a material to go back to.
    if (meshRender) oriMaterial_ = meshRender->GetMaterial();
}

void NaturalObject::OnEnable() {
    // Showing the object clears the planted mark, so code that plants one must set the mark after
    // activating it.
    userCreated = false;
    ResetHp();
}

void NaturalObject::OnStart() {
    // The manager sets naturalID, so the HP taken on enabling may belong to another row; this
    // reads the row again.
    ResetHp();
}

void NaturalObject::OnDisable() {
    if (!meshRender) return;
    // An object hidden in mid-flash could otherwise come back still bright.
    if (oriMaterial_)
        meshRender->SetMaterial(oriMaterial_);
    else if (NaturalMngr::instance && NaturalMngr::instance->naturalOriMTL)
        meshRender->SetMaterial(NaturalMngr::instance->naturalOriMTL);
}

void NaturalObject::ResetHp() {
    if (NaturalDatabase::instance) hp = NaturalDatabase::instance->NaturalAt(naturalID).maxHp;
}

// Flashes can overlap: with hits at 0 and 0.1 s, the first flash ends at 0.15 s and restores the
// material early. The last one still leaves the original material on.
engine::Routine NaturalObject::ChangeMaterial() {
    NaturalMngr* mngr = NaturalMngr::instance.Get();
    if (meshRender && mngr && mngr->naturalBrightMTL) meshRender->SetMaterial(mngr->naturalBrightMTL);
    if (GameMngr::instance)
        co_await GameMngr::instance->delay15Sec;
    else
        co_await engine::WaitSeconds(0.15f);
    if (meshRender && oriMaterial_) meshRender->SetMaterial(oriMaterial_);
}

void NaturalObject::Flash() {
    if (Sound()) Sound()->NaturalHurt();
    StartRoutine("ChangeMaterial", ChangeMaterial());
}

void NaturalObject::Hurt(float damage) {
    hp -= damage;
    if (hp > 0.0f) {
        Flash();
        const NaturalDatabase* table = NaturalDatabase::instance.Get();
        // A flag that survives the blow sets its faction on the chase; the felling blow does not
        // come this way.
        if (table && table->NaturalAt(naturalID).naturalType == NaturalType::Flag && NPCMngr::instance)
            NPCMngr::instance->StartTracingAllFaction();
        return;
    }
    NaturalMngr* mngr = NaturalMngr::instance.Get();
    if (!mngr || !NaturalDatabase::instance) return;
    const Natural&        row   = NaturalDatabase::instance->NaturalAt(naturalID);
    const engine::Vector3 where = transform().Position();
    RunEvents::Report("felled natural " + std::to_string(naturalID));
    switch (row.naturalType) {
    case NaturalType::Vegetation:
        // A cactus skips the manager's removal, so it gives no drops or sapling. Its row's percent
        // serves as the water amount: 20 pours 20.0.
        if (naturalID == kCactus || naturalID == kSmallCactus) {
            if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(mngr->waterEffectID, transform());
            if (Sound()) {
                Sound()->GrassDeath();
                Sound()->WaterBrust();
            }
            if (mngr->VD && mngr->VD->playerCtrl)
                mngr->VD->playerCtrl->PourWater(static_cast<float>(row.percent));
            gameObject().SetActive(false);
        } else {
            if (Sound()) Sound()->TreeDeath();
            mngr->OffTreeObject(naturalIndex, where);
        }
        break;
    case NaturalType::Rock:
        if (Sound()) Sound()->RockDeath();
        mngr->OffRockObject(naturalIndex, where);
        break;
    case NaturalType::Meteor:
        if (Sound()) Sound()->RockDeath();
        mngr->OffMeteorObject(naturalIndex, where);
        break;
    case NaturalType::Grass: // weeds, flowers and mushrooms live in the tree pool
        if (Sound()) Sound()->GrassDeath();
        mngr->OffTreeObject(naturalIndex, where);
        break;
    case NaturalType::Flag:
        if (Sound()) Sound()->TreeDeath();
        mngr->OffFactionFlagObject();
        break;
    case NaturalType::Farm:
        if (Sound()) Sound()->GrassDeath();
        mngr->OffFarmObject(naturalIndex, where);
        break;
    case NaturalType::Billboard:
        if (Sound()) Sound()->RockDeath();
        // Set before either ad call, because the payout and the fallback find the billboard
        // through this index.
        mngr->billboardCurIndex = naturalIndex;
        // A blow of 899 offers the ad; one of 900 goes straight to the fallback.
        if (damage < kNoAdDamage)
            mngr->ShowAd_Billboard();
        else
            mngr->AdsFailed();
        break;
    case NaturalType::Etc:
        if (Sound()) Sound()->RockDeath();
        mngr->OffBoxObject(naturalIndex, where);
        break;
    }
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(mngr->dustEffectID, transform());
}

bool NaturalObject::HurtFromNPC(float damage) {
    hp -= damage;
    if (hp > 0.0f) {
        Flash();
        return true;
    }
    RunEvents::Report("felled natural " + std::to_string(naturalID));
    if (Sound()) Sound()->TreeDeath();
    NaturalMngr* mngr = NaturalMngr::instance.Get();
    if (EffectMngr::instance && mngr) EffectMngr::instance->SetActiveObject(mngr->dustEffectID, transform());
    // The planted list holds standing plants only, so this one leaves it as it is hidden.
    if (userCreated && mngr) std::erase(mngr->userCreatedTreePool, engine::Ref<NaturalObject>(this));
    gameObject().SetActive(false);
    return false;
}

} // namespace vorrowdun
