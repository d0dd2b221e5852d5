// The storage window's controller, on the object tagged "Inventory" beside the inventory: it
// binds the window to one storage box at a time and moves items between the box and the bag.
// Stand-in until storage boxes land: no box is ever bound, so no drag starts from a box slot and
// `draggingItem` stays false.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class StorageSystem : public engine::Component {
public:
    bool draggingItem       = false; // a drag from a box slot runs
    int  indexOfDraggedItem = -1;    // the box slot it started from
    bool succeedMove        = false;
};

} // namespace vorrowdun
