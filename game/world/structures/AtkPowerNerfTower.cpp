/*
 * Creatures entering or leaving the range update a list, and each pulse goes through that list to
 * weaken those the Standing test lets through.
 */
#include "game/world/structures/AtkPowerNerfTower.h"

#include "game/core/feedback/SoundMngr.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/InRange.h"

namespace vorrowdun {

void AtkPowerNerfTower::OnCreate() {
    SkillTowerBase::OnCreate();
    // Set after the base setup, so that setup cannot overwrite it.
    targetTag = "Creature";
}

void AtkPowerNerfTower::Track(engine::GameObject& thing, bool inside) {
    TrackOnce(creatureBaseList, thing.GetComponent<CreatureBase>(), inside);
}

void AtkPowerNerfTower::ClearList() {
    creatureBaseList.clear();
}

void AtkPowerNerfTower::Attack() {
    // The sound plays even when the list is empty.
    if (SoundMngr* speakers = SoundMngr::instance.Get())
        speakers->Play3DSound(speakers->skill_PowerNerf, Centre());
    PassOver(creatureBaseList, Standing,
             [this](CreatureBase& creature) { creature.AttackPowerDown(power, assignTime); });
}

} // namespace vorrowdun
