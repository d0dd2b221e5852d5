/*
 * Keeps the creatures inside the trigger in a list and runs a single biting routine while the list
 * has entries. Entering starts the routine when it is idle, leaving stops it once the list is
 * empty, and `attacking` tells both sides whether it runs.
 */
#include "game/world/structures/Trap.h"

#include "engine/core/GameObject.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/InRange.h"

namespace vorrowdun {

void Trap::OnEnable() {
    attacking = false;
    creatureBaseList.clear();
}

void Trap::OnStart() {
    if (const BuildItem* structure = gameObject().GetComponentInParent<BuildItem>()) {
        power           = structure->item.itemPower;
        delayReloadTime = engine::WaitSeconds(structure->item.itemSpeed);
    }
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    CreatureBase* creature = TaggedOn<CreatureBase>(other, "Creature");
    if (!creature) return;
    ListOnce(creatureBaseList, *creature);
    if (!attacking) StartRoutine("CheckcState", CheckcState());
}

void Trap::OnTriggerExit(engine::Collider& other) {
    CreatureBase* creature = TaggedOn<CreatureBase>(other, "Creature");
    if (!creature) return;
    Unlist(creatureBaseList, creature);
    if (attacking && creatureBaseList.empty()) {
        // A routine stopped during its wait never reaches its own exit, so the flag is lowered
        // here. Left up, it would keep the next creature from starting the bites.
        StopRoutine("CheckcState");
        attacking = false;
    }
}

engine::Routine Trap::CheckcState() {
    attacking = true;
    for (;;) {
        if (creatureBaseList.empty()) {
            attacking = false;
            co_return;
        }
        PassOver(creatureBaseList, Standing, [this](CreatureBase& creature) { creature.Hurt(power); });
        co_await delayReloadTime;
    }
}

} // namespace vorrowdun
