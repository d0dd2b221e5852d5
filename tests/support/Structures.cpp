/*
 * Builds a structure through the game's BuildMngr from a fresh copy of its database item, then
 * finds the result in the manager's pool.
 */
#include "support/Structures.h"

#include "engine/core/GameObject.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

#include <stdexcept>

namespace vorrowdun::testing {

BuildItem& PlaceStructure(int itemID, engine::Vector3 at) {
    BuildMngr& build = *BuildMngr::instance;
    build.OnBuildObject(VDSystem::Find()->database->ItemAt(itemID)->FreshCopy(), at);
    // Searched from the back, so of several shown structures with this id the last in the pool is
    // returned.
    for (auto it = build.buildScriptPool.rbegin(); it != build.buildScriptPool.rend(); ++it)
        if ((*it)->item.itemID == itemID && (*it)->gameObject().ActiveSelf()) return **it;
    throw std::logic_error("the structure was not placed");
}

} // namespace vorrowdun::testing
