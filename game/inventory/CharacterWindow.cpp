#include "game/inventory/CharacterWindow.h"

namespace vorrowdun {

void CharacterWindow::DurabilityDown() {
    for (Item& worn : characterSlots) {
        if (worn.itemType == Item::ItemType::None) continue;
        worn.curDur -= 1.0f;
        if (worn.curDur <= 0.0f) worn = Item();
    }
}

} // namespace vorrowdun
