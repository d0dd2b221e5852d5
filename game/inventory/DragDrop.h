// The drag protocol that the inventory's slots, the storage box's slots and the equipment slots
// share. A drag empties its source slot at once and carries the item as the inventory's
// `draggedTempItem`; the target's drop rule runs first, then the source's end of drag puts back
// whatever the target did not take. What a drop does is one row per kind of drag and kind of
// target; a pairing without a row refuses the drop, so the item goes back where it came from.
#pragma once

#include <vector>

namespace vorrowdun {

class Item;

// Which drag runs, tested in this order: a drag from an equipment slot, from a box slot, from an
// inventory slot.
enum class DragSource : int { None = 0, Inventory = 1, Storage = 2, Equipment = 3 };
enum class DropTarget : int { Inventory = 0, Storage = 1, Equipment = 2 };

struct DropRow {
    DragSource source;
    DropTarget target;
    void (*rule)(int targetSlot);
};

[[nodiscard]] const std::vector<DropRow>& DropRows();
[[nodiscard]] DragSource                  RunningDrag();
// Runs the row of the running drag onto slot `targetSlot` of a target of that kind.
void Drop(DropTarget target, int targetSlot);

// The stack merge of every target, for a dragged item of the target's own stackable id: the
// target takes up to 99, and the dragged item becomes what goes back to the source (an empty
// item, or the rest). The move stays incomplete, so the source takes that back at the end of the
// drag. A stack of structures keeps the count-weighted average of its HP. Returns the sum.
int MergeStack(Item& target);

} // namespace vorrowdun
