/*
 * Turns trigger events into a list of the creatures in range, and starts or stops the routine
 * named "CheckState" as they come and go. OnStart takes range, power and reload time from the
 * structure above it and sizes the trigger to that range. Shoot makes one shot at a list entry.
 */
#include "game/world/structures/AttackTowerBase.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/InRange.h"

namespace vorrowdun {

void AttackTowerBase::OnEnable() {
    attacking = false;
    creatureBaseList.clear();
}

void AttackTowerBase::OnStart() {
    // Without a BuildItem above it the tower keeps its defaults, among them a range of 0.
    if (const BuildItem* structure = gameObject().GetComponentInParent<BuildItem>()) {
        range      = structure->item.itemRange;
        power      = structure->item.itemPower;
        reloadTime = structure->item.itemSpeed;
    }
    SizeRange(transform(), range);
}

engine::Routine AttackTowerBase::CheckState() {
    co_await engine::NextFrame{};
}

void AttackTowerBase::Attack(int /*index*/) {}

void AttackTowerBase::OnTriggerEnter(engine::Collider& other) {
    CreatureBase* creature = TaggedOn<CreatureBase>(other, "Creature");
    if (!creature) return;
    ListOnce(creatureBaseList, *creature);
    // Shoot dereferences muzzlePosition, so a tower without one gets no routine started here.
    if (!attacking && muzzlePosition) StartRoutine("CheckState", CheckState());
}

void AttackTowerBase::OnTriggerExit(engine::Collider& other) {
    CreatureBase* creature = TaggedOn<CreatureBase>(other, "Creature");
    if (!creature) return;
    Unlist(creatureBaseList, creature);
    if (attacking && creatureBaseList.empty()) {
        StopRoutine("CheckState");
        attacking = false;
    }
}

void AttackTowerBase::Shoot(int index, const SoundMngr::Clip SoundMngr::*sound) const {
    // A bad index throws instead of reading past the list; a negative one turns into a huge value
    // in the cast and throws too.
    CreatureBase& creature = *creatureBaseList.at(static_cast<std::size_t>(index));
    if (SoundMngr* speakers = SoundMngr::instance.Get())
        speakers->Play3DSound(speakers->*sound, transform().Position());
    if (EffectMngr* effects = EffectMngr::instance.Get()) {
        effects->SetActiveRotateObject(muzzleEffectID, *muzzlePosition);
        effects->SetActiveObject(bulletID, *muzzlePosition, creature.transform(), power);
    }
}

} // namespace vorrowdun
