#include "game/inventory/CharacterWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"

#include <string>

namespace vorrowdun {

void CharacterWindow::OnStart() {
    characterSlots.clear();
    for (int i = 0; i < kSlotCount && i < transform().ChildCount(); ++i) {
        CharacterSlot* slot = transform().GetChild(i)->gameObject().GetComponent<CharacterSlot>();
        if (!slot) continue;
        slot->slotNumber = i;
        characterSlots.emplace_back(slot);
    }
}

const Item& CharacterWindow::Worn(int index) const {
    static const Item kNone;
    if (index < 0 || index >= static_cast<int>(characterSlots.size())) return kNone;
    const CharacterSlot* slot = characterSlots[static_cast<std::size_t>(index)].Get();
    return slot ? slot->item : kNone;
}

void CharacterWindow::DurabilityDown() {
    for (std::size_t i = 0; i < characterSlots.size(); ++i) {
        CharacterSlot* slot = characterSlots[i].Get();
        if (!slot || slot->item.itemType == Item::ItemType::None) continue;
        Item& worn = slot->item;
        worn.curDur -= 1.0f;
        if (worn.curDur > 0.0f) continue;
        const int id = worn.itemID;
        worn         = Item();
        if (const VDSystem* VD = VDSystem::Find(); VD && VD->armorSystem)
            VD->armorSystem->BreakAmor(static_cast<int>(i));
        if (SoundMngr::instance) SoundMngr::instance->BreakeSound();
        RunEvents::Report("item " + std::to_string(id) + " broke");
    }
}

} // namespace vorrowdun
