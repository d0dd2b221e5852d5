// One inventory slot on the screen: its item's icon (child 0), its count (child 1) and its
// durability bar (child 2). A press selects a bag slot or makes an action slot the hand slot; a
// drag carries the slot's item to another slot (see DragDrop.h), and what no slot took comes back
// at the end of the drag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/data/Item.h"

namespace vorrowdun {

class Inventory;
class StorageSystem;
class VDSystem;

// Slots 0 to 5 are the action slots, 6 to 23 the bag slots.
enum class SlotType : int { Action = 0, Inven = 1 };

class SlotScript : public engine::Component,
                   public engine::PressHandler,
                   public engine::DragHandler,
                   public engine::DropHandler {
public:
    engine::Ref<VDSystem>      VD;
    engine::Ref<Inventory>     inventory;
    engine::Ref<StorageSystem> storageSystem; // beside the inventory
    int                        slotNumber = 0;
    SlotType                   slotType   = SlotType::Action;
    Item                       item; // what was drawn last; kept when the slot is drawn empty
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text>  itemAmount;
    int                        tempValue = 0; // the summed count of the last stack merge
    engine::Ref<engine::Image> durBar;

    // Finds the inventory and the three children; the inventory calls it before its own start
    // draws the slots, whether or not the slot's window has been shown yet.
    void SetUp();
    // Draws the slot from the inventory's entry `slotNumber`.
    void RenewalSlot();
    // The drawing every item slot shares: icon, count when stackable, durability bar when the
    // item wears; an empty item hides all three.
    static void DrawItem(const Item& slot, engine::Image* icon, engine::Text* count, engine::Image* bar);
    // A slot widget's three children: icon (0), count (1) and durability bar (2), those unset.
    static void FindParts(engine::Transform& slot, engine::Ref<engine::Image>& icon,
                          engine::Ref<engine::Text>& count, engine::Ref<engine::Image>& bar);
    // After a completed drop: a bag slot becomes the selection, an action slot the hand slot.
    void ResetSelectslot();

    // The drop rules onto an inventory slot, as rows of the drag protocol's table.
    static void DropInventoryDrag(int targetSlot);
    // A box item dragged here: moved, merged (the rest goes back to its box slot) or swapped
    // with what the slot holds.
    static void DropStorageDrag(int targetSlot);
    // A worn piece dragged here: swapped with a piece of its kind, taken off onto an empty slot,
    // or back on the player from a slot holding anything else.
    static void DropEquipmentDrag(int targetSlot);
    static void DropWithoutDrag(int targetSlot);

protected:
    void OnStart() override;
    void OnPressed(const engine::PointerEvent& e) override;
    void OnDragged(const engine::PointerEvent& e) override;
    void OnDragEnded(const engine::PointerEvent& e) override;
    void OnDropped(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
