// One slot of the storage window: the bound box's item in that slot, drawn with its icon (child
// 0), count (child 1) and durability bar (child 2). A press selects it; a drag carries its item to
// an inventory slot or another box slot (see DragDrop.h), and what no slot took comes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/inventory/DragDrop.h"

namespace vorrowdun {

class Inventory;
class StorageSystem;

class StorageSlot : public engine::Component,
                    public engine::PressHandler,
                    public engine::DragHandler,
                    public engine::DropHandler {
public:
    engine::Ref<StorageSystem> storageSystem; // beside the inventory
    engine::Ref<Inventory>     inventory;
    int                        slotNumber = 0; // 0-11, set by the window
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text>  itemAmount;
    int                        tempValue = 0; // the summed count of the last stack merge
    engine::Ref<engine::Image> durBar;

    // Finds the inventory, the window's controller and the three children.
    void SetUp();
    void RenewalSlot();
    // After a completed drop: the slot becomes the selection.
    void ResetSelectslot();

    // The drop rules onto a box slot, as rows of the drag protocol's table.
    static void DropStorageDrag(int targetSlot);
    static void DropInventoryDrag(int targetSlot);

protected:
    void OnStart() override;
    // Both rows: a stack merge, whose rest goes back where the drag began when it ends; else the
    // dragged item goes in and what the slot held goes where the drag began.
    static void DropOnBox(int targetSlot, DragSource source);
    void        OnPressed(const engine::PointerEvent& e) override;
    void        OnDragged(const engine::PointerEvent& e) override;
    void        OnDragEnded(const engine::PointerEvent& e) override;
    void        OnDropped(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
