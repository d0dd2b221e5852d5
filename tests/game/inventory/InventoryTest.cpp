// The inventory's own operations: stacks of up to 99 (and the averaged HP of a stack of walls),
// taking away across stacks, the split, the hand tool's wear, the tally, the save of the slots
// and the worn pieces with what a damaged record holds left out, the start items of a new and of
// a loaded run, and the action slots falling to the ground at death.
#include "game/inventory/Inventory.h"

#include "engine/audio/Speaker.h"
#include "engine/core/Core.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/SlotScript.h"
#include "support/BagRun.h"
#include "support/Ground.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::BagRun;
using testing::RunFixture;

// Most cases call the inventory's methods directly in a BagRun and compare its slots in Items. The
// save and start cases use a RunFixture instead: they write or save a record, restart and start
// the run again, so that the real loading is what fills the slots. Worn pieces live in the
// character window and not in Items, which is why they are set and checked apart. Two orders
// matter throughout: units are added from the front, and taken away from the back.
constexpr int kWood  = 5;
constexpr int kSword = 26;
constexpr int kAxe   = 30; // the wooden axe: durability 80
constexpr int kWall  = 60;

// A free item that is in no slot yet. A negative hp keeps the catalogue's value.
Item Loose(int id, int count, float hp = -1.0f) {
    Item item      = VDSystem::Find()->database->ItemAt(id)->FreshCopy();
    item.itemValue = count;
    if (hp >= 0.0f) item.curHp = hp;
    return item;
}

// Gives all plays recorded so far, so a caller has to take the count beforehand and compare the
// difference.
int Plays(const char* clip) {
    return engine::GetService<engine::AudioSystem>().Recorder()->Count(clip);
}

TEST(InventoryStacks, UnitsFillStacksUpTo99ThenTheFirstEmptySlot) {
    // One addition in three steps: setUp fills the slots, add does the one thing under test and
    // its answer is compared with result, then check looks at what it left behind.
    struct Row {
        const char*                        what;
        std::function<void(BagRun&)>       setUp;
        std::function<bool(Inventory&)>    add;
        bool                               result;
        std::function<void(const BagRun&)> check;
    };
    const Row rows[] = {
        {"a pickup of 5 tops up the stack of 97 and starts another",
         [](BagRun& b) { b.Put(0, kWood, 99), b.Put(1, kWood, 97); },
         [](Inventory& i) { return i.AddDropItem(Loose(kWood, 5)); }, true,
         [](const BagRun& b) {
             // 2 of the 5 fill slot 1 to 99 and the other 3 open the first empty slot. The full
             // stack in slot 0 is passed over.
             EXPECT_EQ(b.At(1).itemValue, 99);
             EXPECT_EQ(b.At(2).itemID, kWood);
             EXPECT_EQ(b.At(2).itemValue, 3);
             EXPECT_TRUE(testing::ShownGroundItems().empty());
         }},
        {"with no free slot the rest falls at the drop point, and the pickup still counts",
         [](BagRun& b) { b.Put(0, kWood, 99), b.Put(1, kWood, 97), b.Fill(2); },
         [](Inventory& i) { return i.AddDropItem(Loose(kWood, 5)); }, true,
         [](const BagRun& b) {
             EXPECT_EQ(b.At(1).itemValue, 99);
             // The 3 that fit nowhere must turn up on the ground. The call still answers true, so
             // its caller counts the whole stack as taken and must not keep any of it.
             const std::vector<Item> ground = testing::ShownGroundItems();
             ASSERT_EQ(ground.size(), 1u);
             EXPECT_EQ(ground[0].itemID, kWood);
             EXPECT_EQ(ground[0].itemValue, 3);
             const engine::Vector3 pivot = engine::FindWithTag("BuildAreaPivot")->GetTransform().Position();
             // In a new run the first throw uses pool member 0. Its x and z come from the pivot,
             // while the height is fixed at 0.5.
             const engine::Vector3 at = DropItemMngr::instance->dropItemScriptPool[0]->transform().Position();
             EXPECT_FLOAT_EQ(at.x, pivot.x);
             EXPECT_FLOAT_EQ(at.y, 0.5f);
             EXPECT_FLOAT_EQ(at.z, pivot.z);
         }},
        {"one unit goes past a full stack to the next stack below 99",
         [](BagRun& b) { b.Put(0, kWood, 99), b.Put(3, kWood, 10); },
         [](Inventory& i) { return i.AddItem(kWood); }, true,
         [](const BagRun& b) {
             // An existing stack with room wins over an empty slot, even though the empty slot 1
             // comes earlier.
             EXPECT_EQ(b.At(3).itemValue, 11);
             EXPECT_EQ(b.At(1).itemID, -1);
         }},
        {"no stack below 99 and no free slot: refused, nothing changes",
         [](BagRun& b) { b.Fill(1), b.Put(0, kWood, 99); }, [](Inventory& i) { return i.AddItem(kWood); },
         false,
         [](const BagRun& b) {
             EXPECT_EQ(b.Units(kWood), 99);
             EXPECT_FALSE(b.bag.emptyInven) << "the scan reached the last slot";
         }},
        {"an id the catalogue lacks is refused", [](BagRun&) {}, [](Inventory& i) { return i.AddItem(135); },
         false, [](const BagRun& b) { EXPECT_EQ(b.At(0).itemID, -1); }},
        {"three walls at 600 joined by one at 1000 are four at 700",
         [](BagRun& b) { b.Put(0, kWall, 3, 600.0f); },
         [](Inventory& i) { return i.AddDropItem(Loose(kWall, 1, 1000.0f)); }, true,
         [](const BagRun& b) {
             // The HP is averaged by count: (3 × 600 + 1 × 1000) / 4 = 700.
             EXPECT_EQ(b.At(0).itemValue, 4);
             EXPECT_FLOAT_EQ(b.At(0).curHp, 700.0f);
         }},
        {"walls over 99 average what joined, and the rest keeps its own HP",
         [](BagRun& b) { b.Put(0, kWall, 98, 500.0f); },
         [](Inventory& i) { return i.AddDropItem(Loose(kWall, 3, 800.0f)); }, true,
         [](const BagRun& b) {
             // Only 1 of the 3 fits, so it alone enters the average: (98 × 500 + 800) / 99, about
             // 503. The other 2 start a new stack and keep 800.
             EXPECT_EQ(b.At(0).itemValue, 99);
             EXPECT_FLOAT_EQ(b.At(0).curHp, (500.0f * 98.0f + 800.0f) / 99.0f);
             EXPECT_EQ(b.At(1).itemValue, 2);
             EXPECT_FLOAT_EQ(b.At(1).curHp, 800.0f);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BagRun b;
        r.setUp(b);
        EXPECT_EQ(r.add(b.bag), r.result);
        r.check(b);
    }
}

TEST(InventoryStacks, TakingAwayEmptiesTheHighestSlotsFirstAndNeverTheWornPieces) {
    BagRun b;
    b.Put(3, kWood, 10);
    b.Put(20, kWood, 2);
    b.bag.characterWindow->characterSlots[0]->ForceSetSlot(Loose(16, 1));
    // Slot 20 gives its 2 first and is emptied, then slot 3 gives the other 2 and goes from 10 to
    // 8.
    b.bag.DeleteItems(kWood, 4);
    EXPECT_EQ(b.At(20).itemID, -1);
    EXPECT_EQ(b.At(3).itemValue, 8);
    b.bag.DeleteItems(kWood, 50);
    EXPECT_EQ(b.Units(kWood), 0) << "more than held takes all without complaint";
    // The only piece with id 16 is the worn one, so there is nothing in the slots to take.
    b.bag.DeleteItems(16, 1);
    EXPECT_EQ(b.bag.characterWindow->Worn(0).itemID, 16);
}

TEST(InventorySplit, HalfOfAStackGoesToTheFirstFreeSlot) {
    // In the rows a notice of -1 means that none is given; stays is the count left in slot 0,
    // moved the count that arrives in slot 1.
    const struct {
        const char* what;
        int         id, count;
        bool        full;
        int         stays, moved, notice;
    } rows[] = {
        {"5 split: 3 stay, 2 move", kWood, 5, false, 3, 2, -1},
        {"a single unit does not split", kWood, 1, false, 1, 0, 3},
        {"a sword does not split", kSword, 1, false, 1, 0, 3},
        {"no free slot: nothing changes", kWood, 5, true, 5, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        BagRun b;
        b.Put(0, r.id, r.count);
        if (r.full) b.Fill(1);
        // With no bag slot selected, the split works on the stack in the hand, here slot 0. An odd
        // unit stays: 5 becomes 3 and 2.
        b.bag.CallHalfItem();
        EXPECT_EQ(b.At(0).itemValue, r.stays);
        // In the full case slot 1 holds a filler, so looking at it would say nothing about the
        // split.
        if (!r.full) {
            EXPECT_EQ(b.At(1).itemID == r.id ? b.At(1).itemValue : 0, r.moved);
        }
        // Both notices are looked at in every row: the expected one must come exactly once and the
        // other not at all.
        for (int notice : {1, 3}) EXPECT_EQ(b.a.run.Notices(notice), notice == r.notice ? 1 : 0) << notice;
    }
    // A selected bag stack is split rather than the hand's.
    BagRun b;
    b.Put(0, kWood, 4);
    b.Put(8, 6, 9);
    // The selection moves the split to slot 8, where 9 becomes 5 and 4. The 4 still go to the
    // first free slot, slot 1, even though the stack came from the bag.
    b.bag.SelectInvenSlot(8);
    b.bag.CallHalfItem();
    EXPECT_EQ(b.At(8).itemValue, 5);
    EXPECT_EQ(b.At(1).itemValue, 4);
    EXPECT_EQ(b.At(0).itemValue, 4);
}

TEST(InventoryWear, AToolOfDurability80BreaksOnIts80thUse) {
    BagRun b;
    b.a.Hold(kAxe);
    // Taken before the wear begins, so that only plays from this tool's breaking are counted.
    const int breaks = Plays("WeaponBreak");
    // Each use costs 1, so 79 uses leave 1 of 80 and the axe must still be in the hand. The bar
    // then shows 1 / 80 in the colour for a nearly worn tool.
    for (int i = 0; i < 79; ++i) b.bag.DurabilityDown();
    EXPECT_EQ(b.bag.HandItem().itemID, kAxe);
    EXPECT_EQ(b.bag.HandItem().curDur, 1.0f);
    EXPECT_FLOAT_EQ(b.bag.slotScripts[0]->durBar->FillAmount(), 1.0f / 80.0f);
    EXPECT_EQ(b.bag.slotScripts[0]->durBar->GetColor(), b.bag.fewDurColor);
    // The 80th use reaches 0: the slot is emptied, the sound plays and the button falls back to
    // bare hands.
    b.bag.DurabilityDown();
    EXPECT_EQ(b.bag.HandItem().itemID, -1);
    EXPECT_EQ(Plays("WeaponBreak"), breaks + 1);
    EXPECT_EQ(b.bag.btn_Action->selectActImg->Sprite(), "BareHands") << "the button shows empty hands";
    EXPECT_EQ(b.a.run.Count("item 30 broke"), 1);

    b.a.Hold(kWood, 3);
    // Items without durability must pass through unharmed; this call costs neither a unit nor the
    // stack.
    b.bag.DurabilityDown();
    EXPECT_EQ(b.bag.HandItem().itemValue, 3) << "wood does not wear";
    b.a.Hold(kAxe).curDur = 5.0f;
    // Restoring goes straight back to the full 80, whatever was left.
    b.bag.DurabilityRestore();
    EXPECT_EQ(b.bag.HandItem().curDur, 80.0f);
}

TEST(InventoryTally, CountsTheWornPiecesFirstThenTheSlotsInOrder) {
    BagRun b;
    b.Put(2, kWood, 30);
    b.Put(9, kWood, 5);
    b.Put(4, 16);
    b.bag.characterWindow->characterSlots[0]->ForceSetSlot(Loose(17, 1));
    b.bag.characterWindow->characterSlots[1]->ForceSetSlot(Loose(20, 1));
    b.Put(5, 17);
    // The tally is rebuilt on request, so it must be called after the slots and worn pieces have
    // changed.
    b.bag.ResetInvenItemList();
    // An id keeps the place where it is first met: 17 and 20 come from the worn pieces, wood from
    // slot 2 and 16 from slot 4. The 17 in slot 5 and the wood in slot 9 only add to counts
    // already there, giving 1 + 1 = 2 and 30 + 5 = 35. The two lists run in parallel, the count at
    // the same index as its id.
    EXPECT_EQ(b.bag.invenItems, (std::vector<int>{17, 20, kWood, 16}));
    EXPECT_EQ(b.bag.invenItemCount, (std::vector<int>{2, 1, 35, 1}));
}

TEST(InventorySave, TheSlotsLoadFromTheFrontAndTheWornPiecesAreWornAgain) {
    RunFixture run;
    run.StartAwake(0, 0);
    Inventory& bag       = *Inventory::instance;
    // Slots 2 and 10 leave gaps on purpose: only filled slots are saved, so after loading the wood
    // is in slot 0 and the sword in slot 1.
    bag.Items[2]         = Loose(kWood, 40);
    bag.Items[10]        = Loose(kSword, 1);
    // Wear is set on both a slot item and a worn piece, so that a load which handed out fresh
    // copies would show in either place.
    bag.Items[10].curDur = 100.0f;
    bag.characterWindow->characterSlots[0]->ForceSetSlot(Loose(17, 1));
    bag.characterWindow->characterSlots[0]->item.curDur = 5.0f;
    run.Game().CallSaveGame();
    const SaveData saved = run.ReadSlot(0);
    ASSERT_EQ(saved.invenItems.size(), 2u);
    // The worn pieces are saved by place, the chest first, with -1 in both lists for a place that
    // is empty.
    EXPECT_EQ(saved.armorID, (std::vector<int>{17, -1}));
    EXPECT_EQ(saved.armorDur, (std::vector<float>{5.0f, -1.0f}));

    run.Restart();
    run.StartRun(0, 0, true);
    Inventory& loaded = *Inventory::instance;
    EXPECT_EQ(loaded.Items[0].itemID, kWood);
    EXPECT_EQ(loaded.Items[0].itemValue, 40);
    EXPECT_EQ(loaded.Items[1].itemID, kSword);
    EXPECT_EQ(loaded.Items[1].curDur, 100.0f);
    EXPECT_EQ(loaded.Items[2].itemID, -1);
    EXPECT_EQ(loaded.characterWindow->Worn(0).itemID, 17);
    EXPECT_EQ(loaded.characterWindow->Worn(0).curDur, 5.0f);
    EXPECT_EQ(loaded.characterWindow->Worn(1).itemID, -1);
    // The bonus is added in full although the chest has only 5 durability left; wear does not
    // reduce it.
    EXPECT_FLOAT_EQ(run.Player().hp_Max, 150.0f + 100.0f) << "the silver chest's bonus is on";
}

TEST(InventorySave, WhatADamagedRecordHoldsIsLeftOutAndLoggedAndTheRestLoads) {
    const struct {
        const char*        what;
        std::vector<int>   armorID;
        std::vector<float> armorDur;
        int                chest, shoes; // worn after the load
    } rows[] = {
        {"both pieces in their places", {17, 21}, {5.0f, 7.0f}, 17, 21},
        {"shoes in the chest's place, a chest in the shoes'", {20, 16}, {5.0f, 7.0f}, -1, -1},
        {"an id outside the catalogue", {500, -1}, {5.0f, -1.0f}, -1, -1},
        {"a record of one slot only", {17}, {5.0f}, -1, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RunFixture run;
        SaveData   record = RunFixture::SavedRun(0);
        // Seven records, of which the first and the last are sound. The five between fail one by
        // one: an id outside the catalogue, an id of -1, a count of 0, a count of 100 over the
        // limit of 99, and three swords in one slot though swords do not stack.
        record.invenItems = {{kWood, 10, 0.0f, -1.0f}, {500, 1, 0.0f, 0.0f},      {-1, 1, 0.0f, 0.0f},
                             {kWood, 0, 0.0f, -1.0f},  {kWood, 100, 0.0f, -1.0f}, {kSword, 3, 0.0f, 120.0f},
                             {kSword, 1, 0.0f, 60.0f}};
        record.armorID    = r.armorID;
        record.armorDur   = r.armorDur;
        run.PutSlot(0, record);
        run.Restart();
        // Cleared after the restart, so that the counts below cover the loading alone.
        run.log.Clear();
        run.StartRun(0, 0, true);
        const Inventory& bag = *Inventory::instance;
        EXPECT_EQ(bag.Items[0].itemID, kWood);
        EXPECT_EQ(bag.Items[0].itemValue, 10);
        // The records left out leave no gap: the sword comes seventh in the record but lands in
        // slot 1.
        EXPECT_EQ(bag.Items[1].itemID, kSword);
        EXPECT_EQ(bag.Items[1].curDur, 60.0f);
        EXPECT_EQ(bag.Items[2].itemID, -1);
        EXPECT_EQ(run.log.Count("inventory: the save holds item id"), 5) << "five slot records left out";
        EXPECT_EQ(bag.characterWindow->Worn(0).itemID, r.chest);
        EXPECT_EQ(bag.characterWindow->Worn(1).itemID, r.shoes);
        // The message about worn pieces is expected in just those rows where none is put on. A
        // list that is too short is refused as a whole, even though its one id, 17, would be a
        // valid chest.
        EXPECT_EQ(run.log.Contains("inventory: the save wears"), r.chest < 0 && r.shoes < 0);
    }
}

TEST(InventoryStart, ANewRunHandsOutTheBoughtStartItemsOnceALoadedRunNone) {
    {
        RunFixture             run;
        engine::SettingsStore& prefs = engine::GetService<engine::SettingsStore>();
        // Two of the five purchases are marked as bought. They must be set before StartRun, which
        // reads them, hands the items out and clears them.
        prefs.SetInt("AddItem3", 1);
        prefs.SetInt("AddItem0", 1);
        run.StartRun(0, 3); // the giant starts with a wooden axe
        const Inventory& bag = *Inventory::instance;
        EXPECT_EQ(bag.Items[0].itemID, kAxe) << "the character's own start item first";
        // The bought items follow the character's own start item, so they begin at slot 1.
        EXPECT_EQ(bag.Items[1].itemID, 116);
        EXPECT_EQ(bag.Items[2].itemID, 112);
        EXPECT_EQ(bag.Items[2].itemValue, 3) << "three hearthstones in one stack";
        EXPECT_EQ(bag.Items[3].itemID, -1);
        // All five are expected at 0 afterwards, because a mark left standing would hand the same
        // item out again in the next run.
        for (const char* key : {"AddItem0", "AddItem1", "AddItem2", "AddItem3", "AddItem4"})
            EXPECT_EQ(prefs.GetInt(key, 0), 0) << key;
    }
    {
        RunFixture run;
        SaveData   record = RunFixture::SavedRun(0);
        record.invenItems = {{kWood, 2, 0.0f, -1.0f}};
        record.armorID    = {-1, -1};
        record.armorDur   = {-1.0f, -1.0f};
        run.PutSlot(0, record);
        run.Restart();
        engine::SettingsStore& prefs = engine::GetService<engine::SettingsStore>();
        // Every purchase is marked between the restart and the start, so each one is pending when
        // the saved run loads.
        for (const char* key : {"AddItem0", "AddItem1", "AddItem2", "AddItem3", "AddItem4"})
            prefs.SetInt(key, 1);
        run.StartRun(0, 0, true);
        const Inventory& bag = *Inventory::instance;
        EXPECT_EQ(bag.Items[0].itemID, kWood);
        // Slot 1 being empty shows that neither a bought item nor the character's start item was
        // added behind the saved wood.
        EXPECT_EQ(bag.Items[1].itemID, -1) << "nothing handed out";
        // Loading clears the marks too, although it gives nothing for them.
        for (const char* key : {"AddItem0", "AddItem1", "AddItem2", "AddItem3", "AddItem4"})
            EXPECT_EQ(prefs.GetInt(key, 0), 0) << key;
    }
}

TEST(InventoryDeath, TheSixActionSlotsFallToTheGroundAndArePickedUpAgain) {
    BagRun    b;
    // One distinct id for each action slot. Only slot 0 holds a stack, of 10, to show that a stack
    // falls and returns as one piece.
    const int ids[] = {kWood, kSword, kAxe, 83, 6, 112};
    for (int k = 0; k < Inventory::kActSlotCount; ++k) b.Put(k, ids[k], k == 0 ? 10 : 1);
    b.Put(8, 16);
    PlayerCtrl& player = b.a.Player();
    player.noDamage    = false;
    player.Hurt(10000.0f, false);
    ASSERT_FALSE(player.isLive);
    // The ids are compared in slot order, one ground item for each slot.
    EXPECT_EQ(testing::ShownGroundIds(), (std::vector<int>(std::begin(ids), std::end(ids))));
    for (int k = 0; k < Inventory::kActSlotCount; ++k) EXPECT_EQ(b.At(k).itemID, -1) << k;
    EXPECT_EQ(b.At(8).itemID, 16) << "the bag keeps its items";

    // The items lie where the player fell, so once play continues they need only time to settle
    // and glide in; 4 s at 64 frames a second leaves enough for all six.
    b.a.run.Game().ContinuePlay();
    b.a.run.Run(4.0, 1.0 / 64.0);
    EXPECT_TRUE(testing::ShownGroundItems().empty());
    EXPECT_EQ(b.Units(kWood), 10);
    for (int id : ids) EXPECT_GE(b.Units(id), 1) << id;
    // Six pickups for six slots: the ten wood count as a single one, and nothing is picked up
    // twice.
    EXPECT_EQ(b.a.run.Count("picked up "), 6);
    EXPECT_EQ(b.a.run.Count("picked up 10 \u00d7 item 5"), 1);
}

} // namespace
} // namespace vorrowdun
