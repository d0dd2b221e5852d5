// Dragging items between the inventory's slots with a finger: moves, swaps and stack merges
// (the drop reaches the target before the end of the drag reaches the source), a drop on
// nothing or a refused one bringing the item back, and a drag cut short by a save, a death or
// its window going away, which never loses or doubles what it carries.
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "support/BagRun.h"
#include "support/Ground.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using engine::UiDriver;
using testing::BagRun;

// Each case builds its own BagRun, fills slots directly with Put, plays a finger through Press,
// MoveTo and Release (or Drag for the whole gesture) and then reads back both the slots and the
// inventory's drag fields. Slots below Inventory::kActSlotCount are the action slots, the higher
// ones belong to the bag window. While a drag runs its source slot reads as empty, so what is
// carried exists outside the slots until a drop or the end of the drag settles it. Cases that
// interrupt a drag assert draggingItem first, because without a running drag they would prove
// nothing.
constexpr int kWood  = 5;
constexpr int kSword = 26;
constexpr int kAxe   = 32;
constexpr int kWall  = 60;

constexpr engine::Vector2 kNowhere{60.0f, 540.0f}; // no widget there

// The contents of one slot, used both to fill it and to check it. The default value stands for an
// empty slot, which is why a row can simply write {}.
struct Held {
    int   id    = -1;
    int   count = 0;
    float hp    = -1.0f; // -1: as the catalogue has it
    float dur   = -1.0f; // -1: as the catalogue has it
};

// An empty Held leaves the slot alone and so relies on a new BagRun having nothing there. The
// durability is written through the reference that Put returns, after the item is in its slot.
void PutHeld(BagRun& b, int slot, const Held& h) {
    if (h.id < 0) return;
    Item& item = b.Put(slot, h.id, h.count, h.hp);
    if (h.dur >= 0.0f) item.curDur = h.dur;
}

// For an empty slot the id alone decides; whatever count or HP an emptied slot still carries is
// not looked at. A negative hp or dur skips that check.
void ExpectHeld(const BagRun& b, int slot, const Held& h) {
    const Item& item = b.At(slot);
    EXPECT_EQ(item.itemID, h.id) << "slot " << slot;
    if (h.id < 0) return;
    EXPECT_EQ(item.itemValue, h.count) << "slot " << slot;
    if (h.hp >= 0.0f) {
        EXPECT_FLOAT_EQ(item.curHp, h.hp) << "slot " << slot;
    }
    // Durability is compared exactly because a swap only carries it along, while HP can come out
    // of an average.
    if (h.dur >= 0.0f) {
        EXPECT_EQ(item.curDur, h.dur) << "slot " << slot;
    }
}

// A merge fills the target to 99 and returns the rest: 60 + 50 = 110, so 99 stay and 11 go back.
// Walls average their HP by count: (2 × 800 + 2 × 400) / 4 = 600. The flag emptyInven ends true
// after a merge or a move, even where 11 come back and both slots stay occupied, and remains false
// after a swap.
TEST(InventoryDrag, ADropMovesSwapsOrMergesAndTheSourceTakesBackWhatIsLeft) {
    const struct {
        const char* what;
        Held        source, target; // before: slot 6 is dragged onto slot 7
        Held        sourceAfter, targetAfter;
        bool        emptyInven; // after the drag, from false before it
    } rows[] = {
        {"60 wood onto 30: all of it merges", {kWood, 60}, {kWood, 30}, {}, {kWood, 90}, true},
        {"60 wood onto 50: 99 there, 11 come back", {kWood, 60}, {kWood, 50}, {kWood, 11}, {kWood, 99}, true},
        {"two walls at 800 onto two at 400: four at 600",
         {kWall, 2, 800.0f},
         {kWall, 2, 400.0f},
         {},
         {kWall, 4, 600.0f},
         true},
        {"an axe onto a sword: they change places", {kAxe, 1}, {kSword, 1}, {kSword, 1}, {kAxe, 1}, false},
        {"a sword onto another sword: no stack, a swap",
         {kSword, 1, -1.0f, 50.0f},
         {kSword, 1, -1.0f, 70.0f},
         {kSword, 1, -1.0f, 70.0f},
         {kSword, 1, -1.0f, 50.0f},
         false},
        {"an axe onto an empty slot: it moves, and the freed slot counts",
         {kAxe, 1},
         {},
         {},
         {kAxe, 1},
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        BagRun b;
        b.ShowBag();
        PutHeld(b, 6, r.source);
        PutHeld(b, 7, r.target);
        // Cleared here so that a true value after the drag can only have been set by the drag
        // itself.
        b.bag.emptyInven = false;
        b.a.finger.Drag(BagRun::SlotPath(6), BagRun::SlotPath(7));
        ExpectHeld(b, 6, r.sourceAfter);
        ExpectHeld(b, 7, r.targetAfter);
        EXPECT_EQ(b.bag.emptyInven, r.emptyInven);
        EXPECT_FALSE(b.bag.draggingItem);
        EXPECT_FALSE(b.bag.draggedItemObj->ActiveSelf()) << "the icon hides at the drop";
        EXPECT_EQ(b.bag.selectInvenSlotIndex, 7) << "the target is selected";
        EXPECT_TRUE(b.bag.tooltipText->Enabled());
        // The expected text is read from slot 7 after the drop, so it belongs to whichever item
        // ended there, the axe in the row that drags it onto a sword.
        EXPECT_EQ(b.bag.tooltipText->String(), b.At(7).itemDesc);
    }
}

TEST(InventoryDrag, TheDragIconFollowsTheDraggingFingerAndIsNoDropTarget) {
    BagRun b;
    b.ShowBag();
    b.Put(6, kAxe);
    // The icon lies under the finger at the release; if it took touches it would be hit instead of
    // the slot beneath it.
    EXPECT_FALSE(b.bag.draggedItemImg->TouchTarget());
    // A thumb on the stick, another finger dragging.
    b.a.finger.Press("Canvas/JoyStick");
    // Pointer 1 is separate from the run's own finger, which stays down on the stick, so an icon
    // that followed just any touch would show up here.
    UiDriver other{engine::PointerButton::Touch, 1, testing::ActionRun::kFine};
    other.Press(BagRun::SlotPath(6));
    other.MoveTo(BagRun::SlotPath(9));
    ASSERT_TRUE(b.bag.draggingItem);
    const engine::Vector3 icon = b.bag.draggedItemObj->GetTransform().Position();
    EXPECT_FLOAT_EQ(icon.x, other.Position().x);
    EXPECT_FLOAT_EQ(icon.y, other.Position().y);
    // Released with the icon right under the finger: the slot beneath still takes the drop.
    other.Release();
    EXPECT_EQ(b.At(9).itemID, kAxe);
    EXPECT_EQ(b.At(6).itemID, -1);
    // The stick is let go last, so that both fingers are down for the whole of the drag.
    b.a.finger.Release();
}

// Slot 2 is an action slot, so the drop must also select it as the hand and refresh the action
// button; a drop on a bag slot selects through selectInvenSlotIndex instead.
TEST(InventoryDrag, AnActionSlotTakingADropBecomesTheHand) {
    BagRun b;
    b.ShowBag();
    b.Put(6, kAxe);
    b.a.finger.Drag(BagRun::SlotPath(6), BagRun::SlotPath(2));
    EXPECT_EQ(b.At(2).itemID, kAxe);
    EXPECT_EQ(b.bag.selectActSlotIndex, 2);
    EXPECT_EQ(b.a.Player().selectItemType, PlayerCtrl::SelectItem::Another) << "the button shows the axe";
    EXPECT_TRUE(b.bag.btn_Action->weaponObj->ActiveSelf());
}

TEST(InventoryDrag, WhatNothingTakesComesBack) {
    {
        SCOPED_TRACE("released over nothing");
        BagRun b;
        b.ShowBag();
        b.Put(6, kWood, 40);
        b.a.finger.Drag(engine::UiDriver::PointOf(BagRun::SlotPath(6)), kNowhere);
        EXPECT_EQ(b.At(6).itemValue, 40);
        EXPECT_FALSE(b.bag.draggingItem);
    }
    {
        SCOPED_TRACE("the secondary mouse button drags nothing");
        BagRun   b;
        UiDriver mouse{engine::PointerButton::Right, 0, testing::ActionRun::kFine};
        b.ShowBag();
        b.Put(6, kWood, 40);
        mouse.Press(BagRun::SlotPath(6));
        mouse.MoveTo(BagRun::SlotPath(8));
        // Checked before the release, while a drag would still be running: the source must never
        // have been emptied, not merely refilled at the end.
        EXPECT_FALSE(b.bag.draggingItem);
        EXPECT_EQ(b.At(6).itemValue, 40);
        mouse.Release();
        EXPECT_EQ(b.At(8).itemID, -1);
    }
    {
        SCOPED_TRACE("the bag window goes away during the drag");
        BagRun b;
        b.ShowBag();
        b.Put(6, kWood, 40);
        // Worked out while the window is still shown, because the release comes after it is hidden
        // and must land where slot 8 was.
        const engine::Vector2 target = engine::UiDriver::PointOf(BagRun::SlotPath(8));
        b.a.finger.Press(BagRun::SlotPath(6));
        b.a.finger.MoveTo(target);
        ASSERT_TRUE(b.bag.draggingItem);
        b.bag.HideInventory();
        b.a.finger.Release(target);
        EXPECT_EQ(b.At(6).itemValue, 40) << "the hidden slot still hears the end of its drag";
        EXPECT_EQ(b.At(8).itemID, -1);
        EXPECT_FALSE(b.bag.draggingItem);
    }
}

TEST(InventoryDrag, WhatIsAddedDuringADragNeverLandsInItsSlot) {
    BagRun b;
    b.Fill(0);
    b.Put(4, kWood, 40);
    // Slot 4 comes before slot 10, so a search for the first empty slot would reach the dragged
    // one first if it were not held back.
    b.bag.Items[10] = Item(); // the one free slot
    b.a.finger.Press(BagRun::SlotPath(4));
    b.a.finger.MoveTo(kNowhere);
    ASSERT_TRUE(b.bag.draggingItem);
    EXPECT_TRUE(b.bag.AddItem(kSword));
    EXPECT_EQ(b.At(10).itemID, kSword);
    // The dragged slot still reads as empty here, which is why its id alone cannot tell whether it
    // is free.
    EXPECT_EQ(b.At(4).itemID, -1);
    EXPECT_FALSE(b.bag.AddItem(kSword)) << "the dragged slot is not free";
    b.a.finger.Release();
    EXPECT_EQ(b.At(4).itemValue, 40);
}

TEST(InventoryDrag, ASaveDuringADragKeepsTheCarriedItemExactlyOnce) {
    BagRun b;
    b.ShowBag();
    b.Put(6, kWood, 40);
    b.a.finger.Press(BagRun::SlotPath(6));
    b.a.finger.MoveTo(BagRun::SlotPath(8));
    ASSERT_TRUE(b.bag.draggingItem);
    b.a.run.Game().CallSaveGame();
    const SaveData saved = b.a.run.ReadSlot(0);
    ASSERT_EQ(saved.invenItems.size(), 1u) << "the carried wood is saved in its slot";
    EXPECT_EQ(saved.invenItems[0].itemID, kWood);
    EXPECT_EQ(saved.invenItems[0].value, 40);
    // The save has already settled the carried wood, so this late release must not put down a
    // second 40. The total over all slots is checked, which catches a loss as well as a copy.
    b.a.finger.Release(BagRun::SlotPath(8));
    EXPECT_EQ(b.Units(kWood), 40);
    EXPECT_FALSE(b.bag.draggingItem);
}

TEST(InventoryDrag, ADeathDuringADragDropsTheCarriedActionSlotItemWithTheOthers) {
    BagRun b;
    // Six different ids, 5 to 10, so that each slot's item can be recognised on the ground; slot 2
    // holds id 7.
    for (int k = 0; k < Inventory::kActSlotCount; ++k) b.Put(k, kWood + k, 3);
    b.a.finger.Press(BagRun::SlotPath(2));
    b.a.finger.MoveTo(kNowhere);
    ASSERT_TRUE(b.bag.draggingItem);
    PlayerCtrl& player = b.a.Player();
    player.noDamage    = false;
    player.Hurt(10000.0f, false);
    // The 7 in this list is the carried item: its slot was already empty at the death, so emptying
    // the slots alone would have missed it.
    EXPECT_EQ(testing::ShownGroundIds(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    // The drag ends only after the death and must not return id 7 to slot 2, since it already lies
    // on the ground.
    b.a.finger.Release();
    for (int k = 0; k < Inventory::kActSlotCount; ++k) EXPECT_EQ(b.At(k).itemID, -1) << k;
    EXPECT_EQ(testing::ShownGroundItems().size(), 6u);
}

} // namespace
} // namespace vorrowdun
