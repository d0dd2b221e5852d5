/*
 * Cooks the dropped items that lie in the fire's trigger. The trigger callbacks keep
 * droppedItemList, and an item entering while nothing cooks starts CheckcState, which passes over
 * the list, waits reloadTime and repeats until the list is empty. The cooking flag is shared by
 * callbacks and routine, so that a second routine isn't started beside a running one.
 */
#include "game/world/structures/Campfire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/inventory/DroppedItem.h"
#include "game/world/structures/BuildItem.h"

#include <algorithm>
#include <string>

namespace vorrowdun {

void Campfire::OnStart() {
    if (const auto* structure = gameObject().GetComponentInParent<BuildItem>())
        reloadTime = structure->item.itemSpeed;
}

void Campfire::OnEnable() {
    // Structures are hidden and shown again from a pool; a flag left at true would keep
    // OnTriggerEnter from starting the passes.
    cooking = false;
    droppedItemList.clear();
}

void Campfire::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().Layer() != dropItemLayer) return;
    auto* item = other.gameObject().GetComponentInParent<DroppedItem>();
    if (!item) return;
    const bool listed = std::any_of(droppedItemList.begin(), droppedItemList.end(),
                                    [item](const engine::Ref<DroppedItem>& r) { return r.Get() == item; });
    if (!listed) droppedItemList.emplace_back(item);
    if (!cooking) StartRoutine("CheckcState", CheckcState());
}

void Campfire::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().Layer() != dropItemLayer) return;
    const auto* item = other.gameObject().GetComponentInParent<DroppedItem>();
    // Dead references go too, since one left behind would put off the stop below until the next
    // pass.
    std::erase_if(droppedItemList,
                  [item](const engine::Ref<DroppedItem>& r) { return !r || r.Get() == item; });
    if (cooking && droppedItemList.empty()) {
        StopRoutine("CheckcState");
        cooking = false;
    }
}

engine::Routine Campfire::CheckcState() {
    cooking = true;
    while (!droppedItemList.empty()) {
        for (std::size_t i = 0; i < droppedItemList.size();) {
            DroppedItem* item = droppedItemList[i].Get();
            if (!item || !item->gameObject().ActiveInHierarchy()) {
                // An item destroyed or hidden while listed is dropped; i stays, because the next
                // item moves into its place.
                droppedItemList.erase(droppedItemList.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // Read before CookingItem, so that the report names the item as it went in.
            const int raw = item->item.itemID;
            if (item->CookingItem()) {
                if (SoundMngr::instance) SoundMngr::instance->CampfireSmoke();
                if (EffectMngr::instance)
                    EffectMngr::instance->SetActiveObject(smokeEffectID, item->transform());
                RunEvents::Report("cooked item " + std::to_string(raw));
            }
            ++i;
        }
        co_await engine::WaitSeconds(reloadTime);
    }
    cooking = false;
}

} // namespace vorrowdun
