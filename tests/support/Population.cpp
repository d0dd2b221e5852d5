/*
 * Takes the creatures out of a run and plays headless runs to their end. PlayToEnd steps the run,
 * waits for PopulationStarted and then empties the map once if the chosen world asks for it.
 */
#include "support/Population.h"

#include "app/Headless.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "support/Naturals.h"

#include <stdexcept>

namespace vorrowdun::testing {

void EmptyPopulation() {
    NPCMngr* creatures = NPCMngr::instance.Get();
    if (!creatures) throw std::logic_error("no creature population to empty");
    // Stopped before the pools are touched, so no routine goes on working with them.
    creatures->StopAllRoutines();
    for (const engine::Ref<engine::GameObject>& animal : creatures->animalObjPool)
        if (animal) animal->SetActive(false);
    for (auto* pool :
         {&creatures->zombieScriptPool, &creatures->mobScriptPool, &creatures->factionScripPool}) {
        // Hidden before the clear, because dropping the references alone would not deactivate the
        // creatures.
        for (const engine::Ref<CreatureBase>& creature : *pool)
            if (creature) creature->gameObject().SetActive(false);
        pool->clear();
    }
    creatures->animalObjPool.clear();
    creatures->fieldBossIndex = creatures->eventAnimalIndex = -1;
}

int PlayToEnd(app::HeadlessRun& run, World world, const std::function<void()>& atEnd) {
    // A populated world counts as already dealt with, so the loop below leaves it alone.
    bool emptied = world == World::Populated;
    while (run.Step())
        if (!emptied && PopulationStarted()) {
            EmptyPopulation();
            if (world == World::Bare) ClearNaturals();
            emptied = true;
        }
    // Called before Finish, while the game can still be looked at, and skipped when no engine is
    // current.
    if (atEnd && engine::Engine::HasCurrent()) atEnd();
    return run.Finish();
}

bool PopulationStarted() {
    return NPCMngr::instance && NPCMngr::instance->Started();
}

} // namespace vorrowdun::testing
