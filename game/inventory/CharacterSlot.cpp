/*
 * Keeps one worn piece, draws it with its wear, and moves it in and out of drags. A carried piece
 * sits in Inventory's draggedTempItem while its slot is empty; a drop rule or OnDragEnded moves it
 * out again, so it is held in one place at a time. CharacterWindow's draggingItem, succeedMove and
 * indexOfDraggedItem tell OnDragEnded whether the piece still has to come back. Changes to what is
 * worn are passed on to ArmorSystem, while lifting a piece is not.
 */
#include "game/inventory/CharacterSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/UIMngr.h"

#include <string>
#include <utility>

namespace vorrowdun {

namespace {

template <class T> engine::Ref<T> ChildComponent(engine::Transform& parent, int index) {
    if (index >= parent.ChildCount()) return {};
    return engine::Ref<T>(parent.GetChild(index)->gameObject().GetComponent<T>());
}

CharacterWindow* Window() {
    const VDSystem* VD = VDSystem::Find();
    return VD ? VD->characterWindow.Get() : nullptr;
}

ArmorSystem* Armor() {
    const VDSystem* VD = VDSystem::Find();
    return VD ? VD->armorSystem.Get() : nullptr;
}

void PlaySound(void (SoundMngr::*sound)()) {
    if (SoundMngr::instance) (SoundMngr::instance.Get()->*sound)();
}

// The end of a drop that put `slot`'s new piece on: drawn, on the player with its bonus, the
// drag over.
void FinishDrop(CharacterSlot& slot) {
    // Needs a live Inventory and the new piece already in the slot, because both the drawing and
    // the armour call read slot.item.
    Inventory& inventory = *Inventory::instance;
    slot.RenewalSlot();
    inventory.CloseDraggedItem();
    if (ArmorSystem* armor = Armor()) armor->SetHideAmor(slot.item, true);
    inventory.succeedMove = true;
    inventory.ShowTooltip(false);
    inventory.UnSelectInvenSlot();
    PlaySound(&SoundMngr::EndDragSlotSound);
}

} // namespace

void CharacterSlot::OnCreate() {
    VD = VDSystem::Find();
}

void CharacterSlot::OnStart() {
    SetUp();
}

void CharacterSlot::SetUp() {
    // Fills only references that are still empty, so it can run twice: once from
    // CharacterWindow::OnStart and once from the slot's own OnStart.
    if (!VD) VD = VDSystem::Find();
    if (!baseImage) baseImage = ChildComponent<engine::Image>(transform(), 0);
    if (!itemImage) itemImage = ChildComponent<engine::Image>(transform(), 1);
    if (!durBar) durBar = ChildComponent<engine::Image>(transform(), 2);
}

// Every number other than 0 counts as the shoes' slot.
Item::ItemType CharacterSlot::KindOf(int slot) {
    return slot == 0 ? Item::ItemType::Chest : Item::ItemType::Shoes;
}

// Whatever was worn here is overwritten, not returned to the bag.
void CharacterSlot::ForceSetSlot(Item tempItem) {
    item = std::move(tempItem);
    RenewalSlot();
    if (ArmorSystem* armor = Armor()) armor->SetHideAmor(item, true);
}

// ---------------------------------------------------------------- drawing and wear

void CharacterSlot::RenewalSlot() {
    if (item.itemType == Item::ItemType::None) {
        if (baseImage) baseImage->SetEnabled(true);
        if (itemImage) itemImage->SetEnabled(false);
        if (durBar) durBar->SetEnabled(false);
        // An empty slot also clears the warning, which would otherwise outlast the piece that
        // caused it.
        ShowSetDurUI(false);
        return;
    }
    if (baseImage) baseImage->SetEnabled(false);
    if (itemImage) {
        itemImage->SetSprite(item.itemIcon ? item.itemIcon->name : std::string());
        itemImage->SetEnabled(true);
    }
    ShowWear();
}

void CharacterSlot::ShowWear() {
    const Inventory* inventory = Inventory::instance.Get();
    const float      few       = inventory ? inventory->durFewAmount : 0.4f;
    // A piece with no durability counts as full, which avoids a division by zero. With the
    // fallback limit of 0.4, 35 of 100 gives 0.35 and warns, while 50 of 100 gives 0.5 and does
    // not.
    const float      fill      = item.durability > 0.0f ? item.curDur / item.durability : 1.0f;
    if (durBar) {
        durBar->SetFillAmount(fill);
        if (inventory) durBar->SetColor(fill < few ? inventory->fewDurColor : inventory->muchDurColor);
        durBar->SetEnabled(true);
    }
    ShowSetDurUI(fill < few);
}

void CharacterSlot::ShowSetDurUI(bool show) const {
    const UIMngr* ui = UIMngr::instance.Get();
    if (!ui) return;
    engine::GameObject* icon = slotNumber == 0 ? ui->durChestIcon.Get() : ui->durShoesIcon.Get();
    if (icon) icon->SetActive(show);
}

void CharacterSlot::SetDurability() {
    // A piece at 2 drops to 1 and is redrawn; one at 1 reaches 0 and breaks.
    item.curDur -= 1.0f;
    if (item.curDur > 0.0f) {
        ShowWear();
        return;
    }
    // The id is kept for the report, since the item is emptied before it is written.
    const int id = item.itemID;
    if (durBar) durBar->SetEnabled(false);
    item = Item();
    RenewalSlot();
    // The armour is named by slot number because the item is already empty here.
    if (ArmorSystem* armor = Armor()) armor->BreakAmor(slotNumber);
    PlaySound(&SoundMngr::BreakeSound);
    ShowSetDurUI(false);
    RunEvents::Report("item " + std::to_string(id) + " broke");
}

void CharacterSlot::DeleteItem() {
    item = Item();
    RenewalSlot();
    if (ArmorSystem* armor = Armor()) armor->BreakAmor(slotNumber);
}

// ---------------------------------------------------------------- drags

void CharacterSlot::OnDragged(const engine::PointerEvent& e) {
    Inventory*       inventory = Inventory::instance.Get();
    CharacterWindow* window    = Window();
    // One drag at a time: a drag already under way, a button other than the primary one or an
    // empty slot starts nothing.
    if (!inventory || !window || inventory->draggingItem || !engine::IsPrimary(e.button) ||
        item.itemType == Item::ItemType::None)
        return;
    // The piece stays on the player, with its bonus, while it is carried.
    window->draggingItem       = true;
    window->succeedMove        = false;
    window->indexOfDraggedItem = slotNumber;
    // The exchange hands the piece over and leaves an empty item behind, so the redraw below shows
    // the placeholder.
    inventory->ShowDraggedItem(std::exchange(item, Item()), -1, e.pointerId);
    PlaySound(&SoundMngr::SelectSlotSound);
    RenewalSlot();
}

void CharacterSlot::OnDragEnded(const engine::PointerEvent& /*e*/) {
    Inventory*       inventory = Inventory::instance.Get();
    CharacterWindow* window    = Window();
    // Nothing is left to do if a drop or SettleDrag has already ended the drag, if succeedMove is
    // set, or if the drag began on the other slot.
    if (!inventory || !window || !window->draggingItem || window->succeedMove ||
        window->indexOfDraggedItem != slotNumber)
        return;
    // No target took the piece: it is worn again.
    item = std::exchange(inventory->draggedTempItem, Item());
    // The piece is moved out before the dragged item is closed. ArmorSystem needs no call, as the
    // piece never came off the player.
    inventory->CloseDraggedItem();
    window->indexOfDraggedItem = -1;
    window->draggingItem       = false;
    PlaySound(&SoundMngr::EndDragSlotSound);
    RenewalSlot();
}

void CharacterSlot::OnDropped(const engine::PointerEvent& /*e*/) {
    Drop(DropTarget::Equipment, slotNumber);
}

void CharacterSlot::DropInventoryDrag(int targetSlot) {
    Inventory&       inventory = *Inventory::instance;
    CharacterWindow* window    = Window();
    if (!window) return;
    CharacterSlot* slot  = engine::At(window->characterSlots, targetSlot, "equipment slot").Get();
    Item&          piece = inventory.draggedTempItem;
    // A slot takes only its own kind; anything else goes back where it came from.
    if (!slot || piece.itemType != KindOf(targetSlot)) return;
    // The bag slot the drag began on; a piece taken off in a swap goes there.
    const int source = inventory.indexOfDraggedItem;
    // The inner exchange lifts the new piece out of the drag, the outer one puts it on and returns
    // the old one. With shoes A worn and shoes B carried, the slot ends with B, `worn` with A and
    // the drag empty.
    Item      worn   = std::exchange(slot->item, std::exchange(piece, Item()));
    if (worn.itemType != Item::ItemType::None) {
        // A swap: the piece worn so far goes where the new one came from.
        const int wornID                                   = worn.itemID;
        engine::At(inventory.Items, source, "drag source") = std::move(worn);
        if (SlotScript* widget = engine::At(inventory.slotScripts, source, "slot widget").Get())
            widget->RenewalSlot();
        RunEvents::Report("took off item " + std::to_string(wornID));
    } else {
        // Nothing was worn, so there is nothing to put back and the source slot is cleared.
        inventory.DeleteItem(source);
    }
    FinishDrop(*slot);
    RunEvents::Report("wore item " + std::to_string(slot->item.itemID));
}

void CharacterSlot::DropEquipmentDrag(int targetSlot) {
    Inventory&       inventory = *Inventory::instance;
    CharacterWindow* window    = Window();
    if (!window) return;
    CharacterSlot* slot  = engine::At(window->characterSlots, targetSlot, "equipment slot").Get();
    Item&          piece = inventory.draggedTempItem;
    // A piece comes only from the slot of its own kind: back on it, it is simply worn again.
    if (!slot || piece.itemType != KindOf(targetSlot) || slot->item.itemType != Item::ItemType::None) return;
    slot->item                 = std::exchange(piece, Item());
    // Clearing the window's drag keeps OnDragEnded from taking the now empty dragged item back
    // into the slot.
    window->draggingItem       = false;
    window->indexOfDraggedItem = -1;
    FinishDrop(*slot);
}

} // namespace vorrowdun
