/*
 * Looks up the scene's shared components by tag, once, and keeps them as references for other
 * components. A failed lookup is logged and leaves its reference empty, so creation goes on. The
 * player fields and fadeInOut are not filled here.
 */
#include "game/core/run/VDSystem.h"

#include "engine/core/Log.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/world/environment/WeatherMngr.h"

#include <string>

namespace vorrowdun {

namespace {

template <class T> engine::Ref<T> Tagged(std::string_view tag) {
    T* found = TaggedComponent<T>(tag);
    if (!found)
        engine::Log::Error("registry: no " + engine::TypeNameOf(typeid(T)) + " on an object tagged \"" +
                           std::string(tag) + "\"");
    return engine::Ref<T>(found);
}

} // namespace

VDSystem* VDSystem::Find() {
    return TaggedComponent<VDSystem>("GameManager");
}

void VDSystem::OnCreate() {
    balanceMngr     = Tagged<BalanceMngr>("GameManager");
    timeMngr        = Tagged<TimeMngr>("GameManager");
    // LoadingScene loads the map scene before the in-game scene, so the map's object can already
    // be found here.
    mapMngr         = Tagged<MapMngr>("MapMngr");
    weatherMngr     = Tagged<WeatherMngr>("GameManager");
    homeSystem      = Tagged<HomeSystem>("UIManager");
    actorDatabase   = Tagged<ActorDatabase>("BlueprintDatabase");
    database        = Tagged<ItemDatabase>("ItemDatabase");
    armorSystem     = Tagged<ArmorSystem>("ArmorSystem");
    characterWindow = Tagged<CharacterWindow>("CharacterWindow");
}

} // namespace vorrowdun
