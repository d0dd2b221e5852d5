/*
 * Brings in one group of lured monsters, doing nothing without a population manager or with no ids
 * to draw from.
 */
#include "game/world/creatures/ExtractSystem.h"

#include "engine/core/Random.h"
#include "game/core/run/RunEvents.h"
#include "game/world/creatures/NPCMngr.h"

#include <string>

namespace vorrowdun {

void ExtractSystem::CallExtraMonster() {
    NPCMngr* population = NPCMngr::instance.Get();
    if (!population || monsterIDs.empty()) return;
    // The upper bound is exclusive: with callAmount 2 the draw is 2 or 3, and the pick below never
    // reaches size().
    const int count = engine::Random::IntInRange(callAmount, callAmount + 2);
    for (int i = 0; i < count; ++i) {
        const int pick = engine::Random::IntInRange(0, static_cast<int>(monsterIDs.size()));
        population->SpawnMonster(monsterIDs[static_cast<std::size_t>(pick)]);
    }
    RunEvents::Report("lure called " + std::to_string(count) + " monsters");
}

} // namespace vorrowdun
