/*
 * Registers the first instance, keeps its object across scene loads and has the calendar apply the
 * days again.
 */
#include "game/meta/rewards/IncentiveAllocation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/meta/rewards/AwardOfDayManager.h"

namespace vorrowdun {

engine::Ref<IncentiveAllocation> IncentiveAllocation::instance;

void IncentiveAllocation::OnCreate() {
    if (!instance) instance = this;
    engine::KeepAcrossLoads(gameObject());
}

void IncentiveAllocation::Refresh() {
    if (AwardOfDayManager* live = AwardOfDayManager::Instance.Get()) {
        // The registered calendar goes first; this object's own serves only while none is
        // registered.
        live->Configuration();
    } else if (AwardOfDayManager* own = gameObject().GetComponent<AwardOfDayManager>()) {
        own->Configuration();
    }
}

} // namespace vorrowdun
