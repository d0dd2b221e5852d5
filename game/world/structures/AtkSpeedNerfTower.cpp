/*
 * Keeps the list of creatures within range and, on each Attack, plays a sound at the tower's
 * centre and passes power and assignTime to AttackSpeedDown on the listed creatures that pass
 * Standing.
 */
#include "game/world/structures/AtkSpeedNerfTower.h"

#include "game/core/feedback/SoundMngr.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/InRange.h"

namespace vorrowdun {

void AtkSpeedNerfTower::OnCreate() {
    SkillTowerBase::OnCreate();
    // Set after the base's OnCreate, so nothing done there can overwrite it.
    targetTag = "Creature";
}

void AtkSpeedNerfTower::Track(engine::GameObject& thing, bool inside) {
    TrackOnce(creatureBaseList, thing.GetComponent<CreatureBase>(), inside);
}

void AtkSpeedNerfTower::ClearList() {
    creatureBaseList.clear();
}

void AtkSpeedNerfTower::Attack() {
    if (SoundMngr* speakers = SoundMngr::instance.Get())
        speakers->Play3DSound(speakers->skill_SpeedNerf, Centre());
    PassOver(creatureBaseList, Standing,
             [this](CreatureBase& creature) { creature.AttackSpeedDown(power, assignTime); });
}

} // namespace vorrowdun
