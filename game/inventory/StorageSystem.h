// The storage window's controller, on the object tagged "Inventory" beside the inventory: it
// binds the window to one storage box at a time, draws the box's twelve slots, keeps the
// selection of a box slot and the marks of a drag that starts in one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/Item.h"

#include <vector>

namespace vorrowdun {

class Storage;
class StorageSlot;

class StorageSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject>       slotsObj;      // parent of the 12 slot widgets (scene data)
    engine::Ref<engine::GameObject>       curStorageObj; // the box the window shows
    std::vector<engine::Ref<StorageSlot>> storageSlots;  // index = slot number
    engine::Ref<Storage>                  curStorage;
    bool                                  draggingItem       = false; // a drag from a box slot runs
    int                                   indexOfDraggedItem = -1;    // the box slot it started from
    bool                                  succeedMove        = false; // that drag was completed by a target
    engine::Ref<engine::Text>             tooltipText;                // the selected item's name (scene data)
    engine::Ref<engine::Image>            selectSlotImg;              // the selection's rim (scene data)
    bool                                  selectingItem   = false;
    int                                   selectSlotIndex = 0;

    // Binds the window to the box on `storageObj` and draws its slots. A drag out of the box
    // shown so far comes back into it first, so that it cannot land in the new one.
    void RenewalCurStorage(engine::GameObject* storageObj);
    // A box slot pressed: a filled one becomes the selection with its name, an empty one clears it.
    void SelectSlot(int slotNumer);
    void UnSelectInvenSlot();
    // Draws every slot from the bound box.
    void RenewalAllSlots() const;
    // A running box drag ends at once with its item back in its box: in its slot, else in another
    // free one; false when none runs or the box has no room (the caller drops it).
    bool SettleDrag(Item& carried);
    // The box slot the running drag started from takes `item` (a swap's other half).
    void PutInDragSource(Item item);
    // A target took the box drag's item: the drag is over.
    void EndDrag();

    // The slots of the bound box; none while no box is bound.
    [[nodiscard]] std::vector<Item>* Items() const;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
