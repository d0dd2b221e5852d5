/*
 * Hands a drop on this area to PurifierSystem, which does the pouring; the pointer event goes
 * unused, and without that system a drop does nothing.
 */
#include "game/inventory/PurifierDropEvent.h"

#include "game/data/FindTagged.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/PurifierSystem.h"

namespace vorrowdun {

void PurifierDropEvent::OnCreate() {
    purifierSystem = TaggedComponent<PurifierSystem>("BuildManager");
    inventory      = TaggedComponent<Inventory>("Inventory");
}

void PurifierDropEvent::OnDropped(const engine::PointerEvent& /*e*/) {
    if (purifierSystem) purifierSystem->PourDragged();
}

} // namespace vorrowdun
