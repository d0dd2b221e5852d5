// One slot of the equipment window: slot 0 holds the chest armour, slot 1 the shoes. It draws
// its piece (the placeholder, child 0; the icon, child 1; the durability bar, child 2) with the
// piece's wear warning on the screen, wears out with the blows the player takes, and takes part
// in the drags between the inventory and the equipment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "game/data/Item.h"

namespace vorrowdun {

class VDSystem;

class CharacterSlot : public engine::Component, public engine::DragHandler, public engine::DropHandler {
public:
    engine::Ref<VDSystem>      VD;
    int                        slotNumber = 0; // 0 chest, 1 shoes
    Item                       item;           // the worn piece; an empty item when nothing is worn
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> baseImage;
    engine::Ref<engine::Image> durBar;

    // Finds the three children; the window calls it before the inventory loads the saved pieces.
    void SetUp();
    // Wears `tempItem` here: it goes on the player with its model and bonus.
    void ForceSetSlot(Item tempItem);
    // One blow: a point of durability off; at 0 the piece breaks and is gone.
    void SetDurability();
    // The piece is gone (used up at the workbench): it comes off the player, without a sound.
    void DeleteItem();
    void RenewalSlot();
    // The wear warning on the screen for this slot's kind.
    void ShowSetDurUI(bool show) const;

    // The drop rules onto an equipment slot, as rows of the drag protocol's table.
    static void DropInventoryDrag(int targetSlot);
    static void DropEquipmentDrag(int targetSlot);

    // The kind of piece slot `slot` takes.
    [[nodiscard]] static Item::ItemType KindOf(int slot);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDragged(const engine::PointerEvent& e) override;
    void OnDragEnded(const engine::PointerEvent& e) override;
    void OnDropped(const engine::PointerEvent& e) override;

private:
    // The bar's fill and colour and the warning for the piece's wear.
    void ShowWear();
};

} // namespace vorrowdun
