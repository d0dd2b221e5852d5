// The storage window over a placed box: drags between the box and the bag and inside the box
// (moves, swaps and stack merges, the rest coming back to where the drag began), the equipment
// refused both ways, the selection of a box slot, and drags cut short by a save, another box, the
// window closing or the box going away, none of which loses or doubles what is carried.
#include "engine/ui/UiDriver.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Storage.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BagRun.h"
#include "support/Ground.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::BagRun;

// The first two ids are used as stacks and the last three as single pieces. The distance between
// them matters too: the last test adds slot numbers to kWood.
constexpr int kWood = 5, kStone = 6, kIronChest = 16, kSword = 26, kAxe = 32;

constexpr engine::Vector2 kNowhere{60.0f, 540.0f}; // no widget there

// The count is set on a copy, so the database's own entry keeps its values for later calls.
// Nothing limits the count here, and callers stay within the 99 that a stack holds in these tests.
Item Fresh(int id, int count = 1) {
    Item item      = VDSystem::Find()->database->ItemAt(id)->FreshCopy();
    item.itemValue = count;
    return item;
}

std::string BoxSlotPath(int slot) {
    return "Canvas/StorageWindow/Slots/Slot" + std::to_string(slot);
}

// The bag with a box placed beside the player, its window open as the structure button opens it.
struct Boxed {
    // Keep this member first: box is initialised from b.a and window from the UIMngr instance,
    // both in declaration order.
    BagRun         b;
    Storage&       box;
    StorageSystem& window = *UIMngr::instance->storageSystem;

    explicit Boxed(engine::Vector3 at = {2.0f, 0.0f, 2.0f})
        : box(*b.a.Structure(48, at).gameObject().GetComponent<Storage>()) {
        Open(box);
    }
    // Besides the first opening, this is also how a test switches the window to a second box while
    // a drag is running. The structure has to be named before ShowStorage, which takes no
    // argument.
    void Open(Storage& which) {
        UIMngr::instance->nearStructureGO = &which.gameObject();
        UIMngr::instance->ShowStorage();
        b.a.Frames(1);
    }
    // The item is written straight into the box, past the window, so the window is told to draw
    // its slots again before a finger presses one.
    void Put(int slot, int id, int count = 1) {
        box.ForceSetSlot(slot, Fresh(id, count));
        window.RenewalAllSlots();
    }
    // Units of `id` in the bag, the box and in flight.
    [[nodiscard]] int Everywhere(int id) const {
        // The bag's draggedTempItem holds what is carried for a drag out of the box as well, so
        // one look at it covers both kinds. Items on the ground or in a second box are not
        // counted.
        int n = b.Units(id);
        for (const Item& slot : box.Items) n += slot.itemID == id ? slot.itemValue : 0;
        const Item& carried = b.bag.draggedTempItem;
        return n + (carried.itemID == id ? carried.itemValue : 0);
    }
    // Both windows are asked, since either could have started the drag. The carried item must be
    // cleared too, or a later drop could hand it out a second time.
    void ExpectSettled() const {
        EXPECT_FALSE(b.bag.draggingItem);
        EXPECT_FALSE(window.draggingItem);
        EXPECT_EQ(window.indexOfDraggedItem, -1);
        EXPECT_EQ(b.bag.indexOfDraggedItem, -1);
        EXPECT_EQ(b.bag.draggedTempItem.itemID, -1) << "nothing left in flight";
    }
};

struct Held {
    // An id of -1 is how an empty slot reads, so a Held left at its defaults stands for an empty
    // place, before or after the drag.
    int id    = -1;
    int count = 0;
};

// A place of a drag: a bag slot or a box slot.
struct At {
    bool box;
    int  slot;
};

TEST(StorageWindow, DragsBetweenTheBoxAndTheBagMoveSwapOrMergeAndWhatIsLeftGoesBack) {
    // A stack takes up to 99 and the rest returns: 40 stones onto 70 make 110, so 99 stay in the
    // target and 11 go back to the source. Different items swap whole. In the last row both places
    // are the same slot, so sourceAfter and targetAfter must agree.
    const struct {
        const char* what;
        At          from, to;
        Held        source, target; // before
        Held        sourceAfter, targetAfter;
    } rows[] = {
        {"40 stones from the bag onto 70 in the box: 99 there, 11 back",
         {false, 8},
         {true, 2},
         {kStone, 40},
         {kStone, 70},
         {kStone, 11},
         {kStone, 99}},
        {"20 wood from the bag onto 30 in the box: all of it merges",
         {false, 8},
         {true, 2},
         {kWood, 20},
         {kWood, 30},
         {},
         {kWood, 50}},
        {"an axe from the bag onto a sword in the box: they change places",
         {false, 8},
         {true, 2},
         {kAxe, 1},
         {kSword, 1},
         {kSword, 1},
         {kAxe, 1}},
        {"an axe from the bag onto an empty box slot", {false, 8}, {true, 2}, {kAxe, 1}, {}, {}, {kAxe, 1}},
        {"a sword from the box onto an empty bag slot",
         {true, 3},
         {false, 9},
         {kSword, 1},
         {},
         {},
         {kSword, 1}},
        {"60 stones from the box onto 50 in the bag: 99 there, 11 back in the box",
         {true, 3},
         {false, 9},
         {kStone, 60},
         {kStone, 50},
         {kStone, 11},
         {kStone, 99}},
        {"a sword from the box onto an axe in the bag: they change places",
         {true, 3},
         {false, 9},
         {kSword, 1},
         {kAxe, 1},
         {kAxe, 1},
         {kSword, 1}},
        {"a sword from the box onto the hand slot", {true, 3}, {false, 0}, {kSword, 1}, {}, {}, {kSword, 1}},
        {"inside the box onto an empty slot", {true, 3}, {true, 7}, {kSword, 1}, {}, {}, {kSword, 1}},
        {"inside the box onto another item: a swap",
         {true, 3},
         {true, 7},
         {kSword, 1},
         {kAxe, 1},
         {kAxe, 1},
         {kSword, 1}},
        {"inside the box, 60 wood onto 50: 99 there, 11 back",
         {true, 3},
         {true, 7},
         {kWood, 60},
         {kWood, 50},
         {kWood, 11},
         {kWood, 99}},
        {"a box item back onto its own slot",
         {true, 3},
         {true, 3},
         {kSword, 1},
         {},
         {kSword, 1},
         {kSword, 1}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Boxed      x;
        const auto put = [&](At at, Held h) {
            if (h.id < 0) return;
            if (at.box)
                x.Put(at.slot, h.id, h.count);
            else
                x.b.Put(at.slot, h.id, h.count);
        };
        // It returns a reference to the live slot and is called again after the drag, so it shows
        // the slot as it is then.
        const auto read = [&](At at) -> const Item& {
            return at.box ? x.box.Items.at(at.slot) : x.b.At(at.slot);
        };
        const auto path = [](At at) { return at.box ? BoxSlotPath(at.slot) : BagRun::SlotPath(at.slot); };
        put(r.from, r.source);
        // When a drag ends on its own slot, a second put would go to the place the source has just
        // filled, so it is skipped.
        if (r.to.box != r.from.box || r.to.slot != r.from.slot) put(r.to, r.target);
        // If source and target are the same item, its total is taken twice, 110 + 110 for the
        // stone rows. The sum after the drag is formed in the same way, so the comparison still
        // holds.
        const int before   = x.Everywhere(r.source.id) + (r.target.id >= 0 ? x.Everywhere(r.target.id) : 0);
        // The flag is forced down first, so finding it up afterwards can only be the work of the
        // drag.
        x.b.bag.emptyInven = false;
        x.b.a.finger.Drag(path(r.from), path(r.to));
        x.ExpectSettled();
        EXPECT_EQ(read(r.from).itemID, r.sourceAfter.id);
        // An empty slot is judged by its id alone; its count is left unchecked because the rows
        // say nothing about it.
        if (r.sourceAfter.id >= 0) {
            EXPECT_EQ(read(r.from).itemValue, r.sourceAfter.count);
        }
        EXPECT_EQ(read(r.to).itemID, r.targetAfter.id);
        if (r.targetAfter.id >= 0) {
            EXPECT_EQ(read(r.to).itemValue, r.targetAfter.count);
        }
        EXPECT_EQ(x.Everywhere(r.source.id) + (r.target.id >= 0 ? x.Everywhere(r.target.id) : 0), before);
        // This applies to two rows, the 20 wood that merge completely and the axe put on an empty
        // box slot. In the other bag rows something comes back into the slot.
        if (!r.from.box && read(r.from).itemID < 0) {
            EXPECT_TRUE(x.b.bag.emptyInven) << "the bag slot the drag emptied counts as free";
        }
    }
}

// The equipment window stands where the box window does, so each drag is dropped onto the
// other kind of slot through the drop table while the finger is still down.
TEST(StorageWindow, TheBoxAndTheEquipmentRefuseEachOthersDrags) {
    {
        SCOPED_TRACE("a chest from the box onto the chest slot");
        Boxed            x;
        CharacterWindow& equipment = *VDSystem::Find()->characterWindow;
        x.Put(3, kIronChest);
        x.b.a.finger.Press(BoxSlotPath(3));
        // Moving off the slot is what turns the press into a drag. With no widget under the
        // finger, the release later adds no second drop of its own.
        x.b.a.finger.MoveTo(kNowhere);
        ASSERT_TRUE(x.window.draggingItem);
        Drop(DropTarget::Equipment, 0);
        x.b.a.finger.Release();
        x.ExpectSettled();
        EXPECT_EQ(x.box.Items[3].itemID, kIronChest);
        EXPECT_EQ(equipment.Worn(0).itemID, -1);
        // Maximum health equal to the innate value shows that the chest's bonus was not added,
        // even for a piece that was handed back.
        EXPECT_FLOAT_EQ(x.b.a.Player().hp_Max, x.b.a.Player().hp_Innate);
    }
    // An empty slot would invite a move and a filled one a swap, so the refusal is checked against
    // both.
    for (const bool boxSlotFilled : {false, true}) {
        SCOPED_TRACE(boxSlotFilled ? "the worn chest onto a box slot holding a sword"
                                   : "the worn chest onto an empty box slot");
        Boxed            x;
        CharacterWindow& equipment = *VDSystem::Find()->characterWindow;
        if (boxSlotFilled) x.Put(4, kSword);
        UIMngr::instance->CloseAll(false);
        UIMngr::instance->ShowInventory(); // the bag with the equipment, the box still bound
        // The chest is put on directly, without a drag, and the frame after it gives the character
        // window time to take it up before the press.
        equipment.characterSlots[0]->ForceSetSlot(Fresh(kIronChest));
        x.b.a.Frames(1);
        x.b.a.finger.Press("Canvas/CharacterWindow/ChestSlot");
        x.b.a.finger.MoveTo(kNowhere);
        ASSERT_TRUE(equipment.draggingItem);
        Drop(DropTarget::Storage, 4);
        x.b.a.finger.Release();
        x.ExpectSettled();
        EXPECT_FALSE(equipment.draggingItem);
        EXPECT_EQ(equipment.Worn(0).itemID, kIronChest) << "worn again";
        EXPECT_EQ(x.box.Items[4].itemID, boxSlotFilled ? kSword : -1);
        // The worn piece must go back to its own slot and not fall into the bag on the way.
        EXPECT_EQ(x.b.Units(kIronChest), 0);
        // The bonus has to be there exactly once. Missing would mean the chest was taken off and
        // not counted again, and double that putting it back added it twice.
        EXPECT_FLOAT_EQ(x.b.a.Player().hp_Max, x.b.a.Player().hp_Innate + Fresh(kIronChest).hp);
    }
}

TEST(StorageWindow, APressSelectsAFilledBoxSlotAndAnEmptyOneClearsTheSelection) {
    Boxed x;
    x.Put(5, kSword);
    x.b.a.finger.Click(BoxSlotPath(5));
    EXPECT_TRUE(x.window.selectingItem);
    EXPECT_EQ(x.window.selectSlotIndex, 5);
    EXPECT_TRUE(x.window.tooltipText->Enabled());
    EXPECT_EQ(x.window.tooltipText->String(), x.box.Items[5].itemDesc);
    EXPECT_TRUE(x.window.selectSlotImg->Enabled());
    // Slot 6 was never filled. Pressing it has to drop the selection of slot 5 and hide its text,
    // not keep showing the sword's description.
    x.b.a.finger.Click(BoxSlotPath(6));
    EXPECT_FALSE(x.window.selectingItem);
    EXPECT_FALSE(x.window.tooltipText->Enabled());
}

TEST(StorageWindow, ADragCutShortKeepsTheCarriedItemOnceAndInItsOwnBox) {
    // The drag is left running with the finger over bag slot 10 and the source slot already empty,
    // so the item exists only in flight. A failed ASSERT leaves just this lambda, not the test
    // that called it.
    const auto startDrag = [](Boxed& x, int slot) {
        x.b.a.finger.Press(BoxSlotPath(slot));
        x.b.a.finger.MoveTo(BagRun::SlotPath(10));
        ASSERT_TRUE(x.window.draggingItem);
        ASSERT_EQ(x.box.Items[static_cast<std::size_t>(slot)].itemID, -1);
    };
    {
        SCOPED_TRACE("a save during the drag");
        Boxed x;
        x.Put(3, kStone, 40);
        startDrag(x, 3);
        // The box slot reads empty at this moment, so a save that merely copied the slots would
        // lose the 40 stones.
        ASSERT_TRUE(x.b.a.run.Game().CallSaveGame());
        const SaveData saved = x.b.a.run.ReadSlot(0);
        ASSERT_EQ(saved.storageItemList.size(), 1u);
        EXPECT_EQ(saved.storageItemList[0].itemsData.at(3).itemID, kStone) << "saved in its box slot";
        EXPECT_EQ(saved.storageItemList[0].itemsData.at(3).value, 40);
        // The finger lets go over a bag slot, yet the stones are expected in box slot 3: the save
        // has already ended the drag and the release must not move them again.
        x.b.a.finger.Release(BagRun::SlotPath(10));
        x.ExpectSettled();
        EXPECT_EQ(x.Everywhere(kStone), 40);
        EXPECT_EQ(x.box.Items[3].itemValue, 40);
    }
    {
        SCOPED_TRACE("the window shows another box meanwhile");
        Boxed    x;
        Storage& other = *x.b.a.Structure(48, {-2.0f, 0.0f, 2.0f}).gameObject().GetComponent<Storage>();
        x.Put(3, kSword);
        // The axe sits at the same index the sword came from. Returning the sword by index into
        // whichever box is shown would hit the axe.
        other.ForceSetSlot(3, Fresh(kAxe));
        startDrag(x, 3);
        x.Open(other);
        ASSERT_EQ(x.window.curStorage.Get(), &other);
        x.b.a.finger.Release(BagRun::SlotPath(10));
        x.ExpectSettled();
        EXPECT_EQ(x.box.Items[3].itemID, kSword) << "back in the box it came from";
        EXPECT_EQ(other.Items[3].itemID, kAxe) << "the other box keeps its own";
        EXPECT_EQ(x.b.At(10).itemID, -1);
    }
    {
        SCOPED_TRACE("the window closes meanwhile");
        Boxed x;
        x.Put(3, kSword);
        startDrag(x, 3);
        UIMngr::instance->CloseAll(false);
        // The finger still stands over bag slot 10, where the drag left it, but the closed window
        // has already taken its item back.
        x.b.a.finger.Release();
        x.ExpectSettled();
        EXPECT_EQ(x.box.Items[3].itemID, kSword);
    }
    {
        SCOPED_TRACE("the box is taken apart meanwhile");
        Boxed x;
        x.Put(3, kSword);
        x.Put(4, kWood, 30);
        startDrag(x, 3);
        BuildMngr::instance->OffBuildObject(x.box.gameObject().GetComponent<BuildItem>()->buildIndex);
        x.b.a.finger.Release();
        x.ExpectSettled();
        // The list runs in slot order and not by id, sword 26 from slot 3 before wood 5 from slot
        // 4. The carried sword was therefore back in its slot before the box threw out its
        // contents.
        EXPECT_EQ(testing::ShownGroundIds(), (std::vector<int>{kSword, kWood})) << "it fell with the rest";
        EXPECT_EQ(x.b.At(10).itemID, -1);
    }
}

TEST(StorageWindow, ABoxTakenApartThrowsOutWhatItHoldsAndClosesItsWindow) {
    Boxed x;
    // The ids follow the slots, 5 + 0, 5 + 2, 5 + 5, 5 + 7 and 5 + 11, which gives 5, 7, 10, 12
    // and 16. With five different items, one lost or thrown twice shows up in the list.
    for (int slot : {0, 2, 5, 7, 11}) x.Put(slot, kWood + slot, 3);
    Storage& other           = *x.b.a.Structure(48, {-2.0f, 0.0f, 2.0f}).gameObject().GetComponent<Storage>();
    // The position is read while the box is still standing, as the thrown items are measured
    // against it later.
    const engine::Vector3 at = x.box.transform().Position();
    BuildMngr::instance->OffBuildObject(other.gameObject().GetComponent<BuildItem>()->buildIndex);
    EXPECT_EQ(UIMngr::instance->OpenWindowName(), "Storage") << "another box's going leaves it open";

    BuildMngr::instance->OffBuildObject(x.box.gameObject().GetComponent<BuildItem>()->buildIndex);
    EXPECT_EQ(UIMngr::instance->windowState, UIMngr::WindowState::None);
    EXPECT_EQ(testing::ShownGroundIds(), (std::vector<int>{5, 7, 10, 12, 16}));
    // The pool also holds items that are not in use, which are inactive and have to be passed
    // over.
    for (const auto& ground : DropItemMngr::instance->dropItemScriptPool) {
        if (!ground->gameObject().ActiveSelf()) continue;
        EXPECT_EQ(ground->item.itemValue, 3) << ground->item.itemID;
        const engine::Vector3 d = ground->transform().Position() - at;
        // The distance is compared squared and without the height, so 0.01 means within 0.1 units
        // of the box on the ground plane.
        EXPECT_LT(d.x * d.x + d.z * d.z, 0.01f) << "thrown out from the box";
    }
    // The slots must be cleared as well, or the same items would exist both on the ground and in
    // the box.
    for (const Item& slot : x.box.Items) EXPECT_EQ(slot.itemID, -1);
    // The five are filled slots, not units, of which there were 5 * 3 = 15.
    EXPECT_TRUE(x.b.a.run.Saw("box spilled 5 items"));
}

} // namespace
} // namespace vorrowdun
