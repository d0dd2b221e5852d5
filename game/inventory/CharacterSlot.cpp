#include "game/inventory/CharacterSlot.h"

#include "game/core/player/ArmorSystem.h"
#include "game/core/run/VDSystem.h"

#include <utility>

namespace vorrowdun {

void CharacterSlot::ForceSetSlot(Item tempItem) {
    item = std::move(tempItem);
    if (const VDSystem* VD = VDSystem::Find(); VD && VD->armorSystem)
        VD->armorSystem->SetHideAmor(item, true);
}

} // namespace vorrowdun
