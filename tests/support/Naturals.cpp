/*
 * Places natural objects through the run's own manager, and hides or counts those in its pools.
 * PlaceNatural picks the manager's call by the kind in the database row, so both the manager and
 * the database must exist first.
 */
#include "support/Naturals.h"

#include "engine/core/GameObject.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/naturals/NaturalObject.h"

#include <stdexcept>
#include <string>

namespace vorrowdun::testing {

NaturalMngr& Naturals() {
    return *NaturalMngr::instance;
}

NaturalObject& PlaceNatural(int id, engine::Vector3 at) {
    NaturalMngr&   mngr    = Naturals();
    NaturalObject* natural = nullptr;
    switch (NaturalDatabase::instance->NaturalAt(id).naturalType) {
    case NaturalType::Vegetation:
    case NaturalType::Grass:
        natural = mngr.CreateTreeObject(id, at);
        break;
    case NaturalType::Rock:
        natural = mngr.CreateRockObject(id, at);
        break;
    case NaturalType::Meteor:
        natural = mngr.CreateMeteorObject(id, at);
        break;
    case NaturalType::Farm:
        mngr.OnFarmObject(id, at);
        // The plot is found by searching the pool for a shown one with this id at exactly this
        // position; if several match, the last in the pool is returned.
        for (const engine::Ref<NaturalObject>& plot : mngr.farmScriptPool)
            if (plot && plot->gameObject().ActiveSelf() && plot->naturalID == id &&
                plot->transform().Position() == at)
                natural = plot.Get();
        break;
    // Kinds without a case above are refused rather than placed in a wrong pool.
    default:
        throw std::logic_error("the natural manager places natural " + std::to_string(id) + " itself");
    }
    if (!natural) throw std::logic_error("natural " + std::to_string(id) + " was not placed");
    return *natural;
}

void ClearNaturals() {
    NaturalMngr& mngr = Naturals();
    // Members are hidden, not removed: afterwards Standing gives 0 for these pools while their
    // sizes stay the same.
    for (NaturalMngr::Pool* pool : {&mngr.treeScriptPool, &mngr.rockScriptPool, &mngr.meteorScriptPool,
                                    &mngr.boxScriptPool, &mngr.billboardObjPool, &mngr.farmScriptPool})
        for (const engine::Ref<NaturalObject>& n : *pool)
            if (n) n->gameObject().SetActive(false);
    if (mngr.factionFlagObj) mngr.factionFlagObj->SetActive(false);
}

int Standing(const NaturalMngr::Pool& pool) {
    int n = 0;
    // The conditional covers the whole test, so a null or hidden member adds 0.
    for (const auto& member : pool) n += member && member->gameObject().ActiveSelf() ? 1 : 0;
    return n;
}

} // namespace vorrowdun::testing
