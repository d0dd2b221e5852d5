/*
 * Gathers the equipment slots from its children and gives the rest of the game access to the worn
 * pieces by slot number. It also holds the state of a drag that began on the equipment:
 * CharacterSlot sets it, and SettleDrag can end such a drag from outside.
 */
#include "game/inventory/CharacterWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "game/core/run/VDSystem.h"

#include <utility>

namespace vorrowdun {

void CharacterWindow::OnStart() {
    characterSlots.clear();
    for (int i = 0; i < kSlotCount && i < transform().ChildCount(); ++i) {
        CharacterSlot* slot = transform().GetChild(i)->gameObject().GetComponent<CharacterSlot>();
        if (!slot) continue;
        // The order matters: RenewalSlot draws on the images SetUp finds and picks the warning
        // icon by slotNumber.
        slot->SetUp();
        slot->slotNumber = i;
        slot->RenewalSlot();
        characterSlots.emplace_back(slot);
    }
    // The window hides itself only once its slots are ready.
    gameObject().SetActive(false);
}

const Item& CharacterWindow::Worn(int index) const {
    // A shared empty item stands for "nothing worn", so callers test itemType and need no null
    // check.
    static const Item kNone;
    if (index < 0 || index >= static_cast<int>(characterSlots.size())) return kNone;
    const CharacterSlot* slot = characterSlots[static_cast<std::size_t>(index)].Get();
    return slot ? slot->item : kNone;
}

void CharacterWindow::DurabilityDown() {
    for (const engine::Ref<CharacterSlot>& slot : characterSlots)
        if (slot && slot->item.itemType != Item::ItemType::None) slot->SetDurability();
}

void CharacterWindow::CallDeleteItem(int slotNumber) {
    if (CharacterSlot* slot = engine::At(characterSlots, slotNumber, "equipment slot").Get())
        slot->DeleteItem();
}

void CharacterWindow::RenewalAllSlots() {
    for (const engine::Ref<CharacterSlot>& slot : characterSlots)
        if (slot) slot->RenewalSlot();
    // OnDragEnded then leaves a running drag alone; the next OnDragged sets it back to false.
    succeedMove = true;
}

bool CharacterWindow::SettleDrag(Item& carried) {
    if (!draggingItem || indexOfDraggedItem < 0 ||
        indexOfDraggedItem >= static_cast<int>(characterSlots.size()))
        return false;
    CharacterSlot* slot = characterSlots[static_cast<std::size_t>(indexOfDraggedItem)].Get();
    // On false `carried` is untouched and stays with the caller; a slot that has been filled
    // meanwhile is not overwritten.
    if (!slot || slot->item.itemType != Item::ItemType::None) return false;
    slot->item         = std::move(carried);
    // The caller's item is reset explicitly, since a moved-from item need not be empty.
    carried            = Item();
    draggingItem       = false;
    indexOfDraggedItem = -1;
    slot->RenewalSlot();
    return true;
}

engine::Json CharacterWindow::Summary() {
    const VDSystem*        VD     = VDSystem::Find();
    const CharacterWindow* window = VD ? VD->characterWindow.Get() : nullptr;
    if (!window) return engine::Json();
    const auto piece = [window](int slot) {
        const Item& worn = window->Worn(slot);
        // An empty slot is written as null, so both keys are present whenever the window exists.
        if (worn.itemType == Item::ItemType::None) return engine::Json();
        return engine::Json{{"id", worn.itemID}, {"dur", engine::FloatForJson(worn.curDur)}};
    };
    return {{"chest", piece(0)}, {"shoes", piece(1)}};
}

} // namespace vorrowdun
