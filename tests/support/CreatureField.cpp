/*
 * Prepares a map where a test decides which creatures are about. Both constructors bring the run
 * to the awake player, move the player to the origin, then call Quiet and ClearNaturals before one
 * more frame passes. Quiet hides the pooled creatures and leaves them in their pools, which makes
 * them the stock Release draws on: it searches animals first, then zombies, mobs and factions.
 */
#include "support/CreatureField.h"

#include "engine/core/GameObject.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "support/Naturals.h"

#include <stdexcept>
#include <string>

namespace vorrowdun::testing {

CreatureField::CreatureField(int level) {
    run.StartAwake(level, 0);
    Player().transform().SetPosition({});
    Quiet();
    ClearNaturals();
    Frames(1);
}

CreatureField::CreatureField(int level, int day, float runTime) {
    SaveData slot = RunFixture::SavedRun(level);
    slot.dayCount = day;
    slot.time     = runTime;
    // Day and clock go into the slot before it is stored, and the slot is stored before the
    // restart, so that the continued run finds them.
    run.PutSlot(level, slot);
    run.Restart();
    run.StartRun(level, 0, true);
    run.AwaitWakeUp(kFine);
    Player().transform().SetPosition({});
    Quiet();
    ClearNaturals();
    Frames(1);
}

void CreatureField::Untouchable() {
    Player().noDamage = true;
}

NPCMngr& CreatureField::Population() const {
    return *NPCMngr::instance;
}

PlayerCtrl& CreatureField::Player() const {
    return run.Player();
}

void CreatureField::Quiet() {
    NPCMngr& population = Population();
    // Stopped before the hiding, so that no routine of the population brings a creature back
    // afterwards.
    population.StopAllRoutines();
    for (const engine::Ref<engine::GameObject>& animal : population.animalObjPool)
        if (animal) animal->SetActive(false);
    for (const auto* pool :
         {&population.zombieScriptPool, &population.mobScriptPool, &population.factionScripPool})
        for (const engine::Ref<CreatureBase>& creature : *pool)
            if (creature) creature->gameObject().SetActive(false);
}

CreatureBase& CreatureField::Release(int id, engine::Vector3 at) {
    NPCMngr&   population = Population();
    // A released creature is active and no longer matches, so a second call with the same id takes
    // another one or throws.
    const auto hidden     = [id](CreatureBase* c) {
        return c && !c->gameObject().ActiveSelf() && c->creature.creatureID == id;
    };
    CreatureBase* found = nullptr;
    for (const engine::Ref<engine::GameObject>& animal : population.animalObjPool)
        if (CreatureBase* c = animal ? animal->GetComponent<CreatureBase>() : nullptr; !found && hidden(c))
            found = c;
    for (const auto* pool :
         {&population.zombieScriptPool, &population.mobScriptPool, &population.factionScripPool})
        for (const engine::Ref<CreatureBase>& c : *pool)
            if (!found && hidden(c.Get())) found = c.Get();
    if (!found) throw std::logic_error("no hidden creature " + std::to_string(id) + " in the pools");
    found->transform().SetPosition(at);
    found->gameObject().SetActive(true);
    if (found->creature.creatureType == Creature::CreatureType::Zombie) found->SetTarget();
    return *found;
}

} // namespace vorrowdun::testing
