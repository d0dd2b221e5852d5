// The storage window's controller, on the object tagged "Inventory" beside the inventory: it
// binds the window to one storage box at a time and moves items between the box and the bag.
// Stand-in until storage boxes land: the window is bound to the box beside the player, but it
// shows nothing of it, so no drag starts from a box slot and `draggingItem` stays false.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class StorageSystem : public engine::Component {
public:
    engine::Ref<engine::GameObject> curStorageObj;              // the box the window shows
    bool                            draggingItem       = false; // a drag from a box slot runs
    int                             indexOfDraggedItem = -1;    // the box slot it started from
    bool                            succeedMove        = false;

    // Binds the window to the box on `storageObj`.
    void RenewalCurStorage(engine::GameObject* storageObj) { curStorageObj = storageObj; }
    // Clears the selection of a box slot.
    void UnSelectInvenSlot() {}
};

} // namespace vorrowdun
