#include "game/inventory/CharacterWindow.h"

#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/run/VDSystem.h"

namespace vorrowdun {

void CharacterWindow::DurabilityDown() {
    for (std::size_t slot = 0; slot < characterSlots.size(); ++slot) {
        Item& worn = characterSlots[slot];
        if (worn.itemType == Item::ItemType::None) continue;
        worn.curDur -= 1.0f;
        if (worn.curDur > 0.0f) continue;
        worn = Item();
        if (const VDSystem* VD = VDSystem::Find(); VD && VD->armorSystem)
            VD->armorSystem->BreakAmor(static_cast<int>(slot));
        if (SoundMngr::instance) SoundMngr::instance->BreakeSound();
    }
}

} // namespace vorrowdun
