#include "game/inventory/SlotScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/StorageSystem.h"

#include <string>
#include <utility>

namespace vorrowdun {

namespace {

template <class T> engine::Ref<T> ChildComponent(engine::Transform& parent, int index) {
    if (index >= parent.ChildCount()) return {};
    return engine::Ref<T>(parent.GetChild(index)->gameObject().GetComponent<T>());
}

void EndDragSound() {
    if (SoundMngr::instance) SoundMngr::instance->EndDragSlotSound();
}

SlotScript* SlotAt(int index) {
    return engine::At(Inventory::instance->slotScripts, index, "slot widget").Get();
}

void Redraw(int index) {
    if (SlotScript* slot = SlotAt(index)) slot->RenewalSlot();
}

void Reselect(int index) {
    if (SlotScript* slot = SlotAt(index)) slot->ResetSelectslot();
}

} // namespace

void SlotScript::SetUp() {
    if (!VD) VD = VDSystem::Find();
    if (!inventory) inventory = TaggedComponent<Inventory>("Inventory");
    if (!storageSystem) storageSystem = TaggedComponent<StorageSystem>("Inventory");
    FindParts(transform(), itemImage, itemAmount, durBar);
}

void SlotScript::FindParts(engine::Transform& slot, engine::Ref<engine::Image>& icon,
                           engine::Ref<engine::Text>& count, engine::Ref<engine::Image>& bar) {
    if (!icon) icon = ChildComponent<engine::Image>(slot, 0);
    if (!count) count = ChildComponent<engine::Text>(slot, 1);
    if (!bar) bar = ChildComponent<engine::Image>(slot, 2);
}

void SlotScript::OnStart() {
    SetUp();
}

void SlotScript::RenewalSlot() {
    if (!inventory) return;
    const Item& slot = engine::At(inventory->Items, slotNumber, "slot");
    if (slot.itemType != Item::ItemType::None) item = slot;
    DrawItem(slot, itemImage.Get(), itemAmount.Get(), durBar.Get());
}

void SlotScript::DrawItem(const Item& slot, engine::Image* icon, engine::Text* count, engine::Image* bar) {
    if (count) count->SetEnabled(false);
    if (slot.itemType == Item::ItemType::None) {
        if (icon) icon->SetEnabled(false);
        if (bar) bar->SetEnabled(false);
        return;
    }
    if (icon) {
        icon->SetSprite(slot.itemIcon ? slot.itemIcon->name : std::string());
        icon->SetEnabled(true);
    }
    if (slot.plural && count) {
        count->SetString(std::to_string(slot.itemValue));
        count->SetEnabled(true);
    }
    if (!bar) return;
    const Inventory* inventory = Inventory::instance.Get();
    if (slot.durability > 0.0f && inventory) {
        const float fill = slot.curDur / slot.durability;
        bar->SetFillAmount(fill);
        bar->SetColor(fill < inventory->durFewAmount ? inventory->fewDurColor : inventory->muchDurColor);
        bar->SetEnabled(true);
    } else {
        bar->SetEnabled(false);
    }
}

void SlotScript::ResetSelectslot() {
    if (!inventory) return;
    if (slotType == SlotType::Inven)
        inventory->SelectInvenSlot(slotNumber);
    else
        inventory->SelectActionSlot(slotNumber);
}

void SlotScript::OnPressed(const engine::PointerEvent& /*e*/) {
    if (!inventory) return;
    if (slotType == SlotType::Inven) {
        inventory->SelectInvenSlot(slotNumber);
        return;
    }
    inventory->ShowTooltip(false);
    inventory->UnSelectInvenSlot();
    inventory->SelectActionSlot(slotNumber);
}

void SlotScript::OnDragged(const engine::PointerEvent& e) {
    if (!inventory) return;
    if (slotType == SlotType::Action) inventory->ShowTooltip(false);
    Item& slot = engine::At(inventory->Items, slotNumber, "slot");
    if (inventory->draggingItem || !engine::IsPrimary(e.button) || slot.itemType == Item::ItemType::None)
        return;
    inventory->ShowDraggedItem(std::exchange(slot, Item()), slotNumber, e.pointerId);
    inventory->succeedMove = false;
    RenewalSlot();
}

void SlotScript::OnDragEnded(const engine::PointerEvent& /*e*/) {
    if (!inventory) return;
    if (inventory->indexOfDraggedItem == slotNumber) {
        Item& slot = engine::At(inventory->Items, slotNumber, "slot");
        if (!inventory->succeedMove) {
            // No target took all of it: the item itself, or what a stack merge left, comes back.
            slot                       = std::move(inventory->draggedTempItem);
            inventory->draggedTempItem = Item();
            inventory->CloseDraggedItem();
            EndDragSound();
            RenewalSlot();
        }
        // A drag that leaves its slot empty frees room for what lies on the ground.
        if (slot.itemType == Item::ItemType::None) inventory->emptyInven = true;
        inventory->indexOfDraggedItem = -1;
    }
    if (inventory->btn_Action) inventory->btn_Action->SetActButton();
}

void SlotScript::OnDropped(const engine::PointerEvent& /*e*/) {
    Drop(DropTarget::Inventory, slotNumber);
}

void SlotScript::DropInventoryDrag(int targetSlot) {
    Inventory& inventory = *Inventory::instance;
    Item&      target    = engine::At(inventory.Items, targetSlot, "slot");
    Item&      dragged   = inventory.draggedTempItem;
    if (target.itemType != Item::ItemType::None && target.itemID == dragged.itemID && target.plural) {
        const int sum = MergeStack(target);
        if (SlotScript* slot = SlotAt(targetSlot)) slot->tempValue = sum;
        Redraw(targetSlot);
        Reselect(targetSlot);
        inventory.emptyInven = true;
        return;
    }
    if (target.itemType != Item::ItemType::None) {
        const int source                                   = inventory.indexOfDraggedItem;
        engine::At(inventory.Items, source, "drag source") = std::move(target);
        Redraw(source);
    }
    target  = std::move(dragged);
    dragged = Item();
    inventory.CloseDraggedItem();
    Redraw(targetSlot);
    Reselect(targetSlot);
    EndDragSound();
    inventory.succeedMove = true;
}

void SlotScript::DropStorageDrag(int targetSlot) {
    Inventory&     inventory = *Inventory::instance;
    StorageSystem* storage   = inventory.gameObject().GetComponent<StorageSystem>();
    Item&          target    = engine::At(inventory.Items, targetSlot, "slot");
    Item&          dragged   = inventory.draggedTempItem;
    if (!storage) return;
    if (target.itemType != Item::ItemType::None && target.itemID == dragged.itemID && target.plural) {
        // The box drag stays marked: its slot takes back the rest when the drag ends.
        const int sum = MergeStack(target);
        if (SlotScript* slot = SlotAt(targetSlot)) slot->tempValue = sum;
        Redraw(targetSlot);
        Reselect(targetSlot);
        return;
    }
    if (target.itemType != Item::ItemType::None) storage->PutInDragSource(std::move(target));
    target = std::exchange(dragged, Item());
    inventory.CloseDraggedItem();
    storage->EndDrag();
    Redraw(targetSlot);
    Reselect(targetSlot);
    EndDragSound();
}

void SlotScript::DropEquipmentDrag(int targetSlot) {
    Inventory&       inventory = *Inventory::instance;
    CharacterWindow* window    = inventory.characterWindow.Get();
    if (!window) return;
    CharacterSlot* worn =
        engine::At(window->characterSlots, window->indexOfDraggedItem, "equipment slot").Get();
    Item& target = engine::At(inventory.Items, targetSlot, "slot");
    Item& piece  = inventory.draggedTempItem;
    if (!worn) return;
    const auto end = [&] {
        inventory.CloseDraggedItem();
        window->RenewalAllSlots();
        Redraw(targetSlot);
        EndDragSound();
        window->draggingItem       = false;
        window->indexOfDraggedItem = -1;
    };
    if (target.itemType != Item::ItemType::None && target.itemType != piece.itemType) {
        // Onto something else: the piece is worn again.
        worn->item = std::exchange(piece, Item());
        end();
        return;
    }
    const int    pieceID = piece.itemID;
    ArmorSystem* armor   = inventory.VD ? inventory.VD->armorSystem.Get() : nullptr;
    RunEvents::Report("took off item " + std::to_string(pieceID));
    if (target.itemType == piece.itemType) {
        // Another piece of the same kind: the two change places, the other one goes on.
        if (armor) armor->SetHideAmor(target, true);
        worn->item = std::exchange(target, std::exchange(piece, Item()));
        RunEvents::Report("wore item " + std::to_string(worn->item.itemID));
    } else {
        target = std::exchange(piece, Item());
        if (armor) armor->SetHideAmor(target, false);
    }
    end();
    Reselect(targetSlot);
}

void SlotScript::DropWithoutDrag(int /*targetSlot*/) {
    Inventory::instance->succeedMove = true;
}

} // namespace vorrowdun
