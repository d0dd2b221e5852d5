// The equipment window: a worn piece's bonus, its wear on blows with the warning on the screen,
// its breaking, the drags between the bag and the equipment (every piece exists once afterwards),
// and a piece in flight when the run is saved.
#include "engine/core/World.h"
#include "engine/ui/UiDriver.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"
#include "support/BagRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun {
namespace {

using testing::BagRun;
using testing::RunFixture;

// Pieces get worn by a finger drag from the bag or directly through Dressing::Wear, and the
// results are read from the worn slots, the player's stats and the warning icons. Worn slot 0
// takes the chest and slot 1 the shoes. The bag and the equipment window each keep their own
// draggingItem and indexOfDraggedItem, but the piece in flight sits in the bag's draggedTempItem
// whichever side it came from. A drag is therefore finished only when both sides and that shared
// item are cleared, and a piece is counted across all three places.
constexpr int         kIronChest = 16, kSilverChest = 17, kGoldChest = 18, kIronShoes = 20, kSword = 26;
constexpr const char* kChestSlot = "Canvas/CharacterWindow/ChestSlot";
constexpr const char* kShoesSlot = "Canvas/CharacterWindow/ShoesSlot";

// Looked up anew at each call, so it gives the window of the current run even after a restart. A
// run must be up, as nothing here checks for null.
CharacterWindow& Equipment() {
    return *VDSystem::Find()->characterWindow;
}

// Returns an item by value, as the catalogue describes it. The id must be in the catalogue,
// because the entry is used without a check.
Item Fresh(int id) {
    return VDSystem::Find()->database->ItemAt(id)->FreshCopy();
}

bool WarningShown(int slot) {
    const UIMngr& ui = *UIMngr::instance;
    return (slot == 0 ? ui.durChestIcon : ui.durShoesIcon)->ActiveSelf();
}

// The bag and the equipment shown, as the inventory button shows them.
struct Dressing {
    // Built before the constructor's body runs, so the run is already up when UIMngr::instance is
    // used there.
    BagRun b;
    Dressing() { UIMngr::instance->ShowInventory(); }

    // Put on as a loaded run puts its pieces on.
    void Wear(int id) {
        // Anything that is not a chest goes to the shoes slot, so only wearable ids may be passed.
        // No drag takes part, which keeps the set-up independent of what is being tested.
        Item piece = Fresh(id);
        Equipment().characterSlots[piece.itemType == Item::ItemType::Chest ? 0 : 1]->ForceSetSlot(piece);
    }
    // How many of `id` there are: in the bag, worn and in flight.
    [[nodiscard]] int Everywhere(int id) const {
        // Each worn match adds 1, and the item in flight adds its stack count. A piece being
        // dragged is not counted twice, since its source slot is empty meanwhile.
        const Inventory& bag = b.bag;
        return b.Units(id) + (Equipment().Worn(0).itemID == id) + (Equipment().Worn(1).itemID == id) +
               (bag.draggedTempItem.itemID == id ? bag.draggedTempItem.itemValue : 0);
    }
    // No drag left running, on either side.
    void ExpectSettled() const {
        // The item in flight is checked on the bag alone because both windows carry through it.
        EXPECT_FALSE(b.bag.draggingItem);
        EXPECT_EQ(b.bag.indexOfDraggedItem, -1);
        EXPECT_FALSE(Equipment().draggingItem);
        EXPECT_EQ(Equipment().indexOfDraggedItem, -1);
        EXPECT_EQ(b.bag.draggedTempItem.itemID, -1);
    }
};

TEST(Equipment, AWornPieceGivesItsBonusWearsBlowByBlowAndBreaks) {
    Dressing    d;
    PlayerCtrl& player = d.b.a.Player();
    // Taken before anything is worn, as the base that hp_Max must return to once the chest breaks.
    const float innate = player.hp_Innate;
    d.b.Put(8, kIronChest);
    d.b.a.finger.Drag(BagRun::SlotPath(8), kChestSlot);
    ASSERT_EQ(Equipment().Worn(0).itemID, kIronChest);
    EXPECT_TRUE(d.b.a.run.Saw("wore item 16"));
    EXPECT_FLOAT_EQ(player.hp_Max, innate + 50.0f);
    EXPECT_EQ(UIMngr::Summary()["open"], "Inventory");
    EXPECT_EQ(CharacterWindow::Summary()["chest"], (engine::Json{{"id", 16}, {"dur", 10.0}}));

    // The second argument tells a blow from other harm: with false the player is hurt but the
    // chest keeps its 10.
    player.Hurt(1.0f, false);
    EXPECT_FLOAT_EQ(Equipment().Worn(0).curDur, 10.0f) << "bad food wears no armour";
    // One point of durability goes per blow, so six blows take it from 10 to 4, a share of 0.4.
    // The next one makes it 0.3 and brings up the warning.
    for (int blow = 1; blow <= 6; ++blow) player.Hurt(1.0f, true);
    EXPECT_FLOAT_EQ(Equipment().Worn(0).curDur, 4.0f);
    EXPECT_FALSE(WarningShown(0)) << "4 of 10 is not yet worn out";
    player.Hurt(1.0f, true);
    EXPECT_TRUE(WarningShown(0)) << "3 of 10 is";
    EXPECT_FLOAT_EQ(Equipment().characterSlots[0]->durBar->FillAmount(), 0.3f);
    // These two bring it from 3 to 1, and a piece with 1 left is still worn. The blow after them
    // reaches 0 and takes it off along with its bonus and its warning.
    player.Hurt(1.0f, true);
    player.Hurt(1.0f, true);
    EXPECT_EQ(Equipment().Worn(0).itemID, kIronChest);
    player.Hurt(1.0f, true);
    EXPECT_EQ(Equipment().Worn(0).itemID, -1) << "broken on its 10th blow";
    EXPECT_FLOAT_EQ(player.hp_Max, innate);
    EXPECT_FALSE(WarningShown(0));
    EXPECT_TRUE(d.b.a.run.Saw("item 16 broke"));
    EXPECT_TRUE(CharacterWindow::Summary()["chest"].is_null());

    // Read just before the shoes go on, so that taking them off can be checked against the exact
    // starting speed.
    const float speed = player.speed;
    d.b.Put(9, kIronShoes);
    d.b.a.finger.Drag(BagRun::SlotPath(9), kShoesSlot);
    EXPECT_GT(player.speed, speed) << "shoes add to the speed";
    d.b.a.finger.Drag(kShoesSlot, BagRun::SlotPath(12));
    EXPECT_FLOAT_EQ(player.speed, speed) << "and take it with them";
    EXPECT_TRUE(d.b.a.run.Saw("took off item 20"));
}

// Every pairing of a drag and a target: the piece ends where the rules say, it exists once, and
// no drag is left half-done.
TEST(Equipment, DragsBetweenTheBagAndTheEquipmentLeaveEveryPieceOnce) {
    // One drag and its outcome. In from and to, "s8" and "s9" stand for the paths of bag slots 8
    // and 9; other text is used as a path as it is. Only the bag slots listed are checked by id,
    // the rest are covered by the count of each piece.
    struct Row {
        const char*                      what;
        std::function<void(Dressing&)>   setUp;
        const char*                      from;
        std::string                      to;           // empty: released over nothing
        int                              chest, shoes; // worn afterwards (-1 none)
        std::vector<std::pair<int, int>> bag;          // (slot, id) afterwards
    };
    const std::string s8 = BagRun::SlotPath(8), s9 = BagRun::SlotPath(9);
    // clang-format off
    const Row rows[] = {
        {"a chest onto the empty chest slot", [](Dressing& d) { d.b.Put(8, kIronChest); },
         "s8", kChestSlot, kIronChest, -1, {{8, -1}}},
        {"shoes onto the chest slot are refused", [](Dressing& d) { d.b.Put(8, kIronShoes); },
         "s8", kChestSlot, -1, -1, {{8, kIronShoes}}},
        {"a gold chest over the iron one: the iron one takes its place", [](Dressing& d) { d.b.Put(8, kGoldChest); d.Wear(kIronChest); },
         "s8", kChestSlot, kGoldChest, -1, {{8, kIronChest}}},
        {"the worn chest onto an empty bag slot comes off", [](Dressing& d) { d.Wear(kIronChest); },
         kChestSlot, "s9", -1, -1, {{9, kIronChest}}},
        {"the worn chest onto another chest: the two change places", [](Dressing& d) { d.Wear(kIronChest); d.b.Put(9, kSilverChest); },
         kChestSlot, "s9", kSilverChest, -1, {{9, kIronChest}}},
        {"the worn chest onto a sword goes back on", [](Dressing& d) { d.Wear(kIronChest); d.b.Put(9, kSword); },
         kChestSlot, "s9", kIronChest, -1, {{9, kSword}}},
        {"the worn chest back onto its own slot", [](Dressing& d) { d.Wear(kIronChest); },
         kChestSlot, kChestSlot, kIronChest, -1, {}},
        {"the worn chest onto the shoes slot goes back on", [](Dressing& d) { d.Wear(kIronChest); },
         kChestSlot, kShoesSlot, kIronChest, -1, {}},
        {"the worn shoes released over nothing go back on", [](Dressing& d) { d.Wear(kIronShoes); },
         kShoesSlot, "", -1, kIronShoes, {}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Dressing d;
        r.setUp(d);
        d.b.ShowBag();
        int              pieces[] = {kIronChest, kSilverChest, kGoldChest, kIronShoes};
        // Counted before the drag instead of being written into the rows: equal counts afterwards
        // rule out both a lost piece and a doubled one.
        std::vector<int> before;
        for (int id : pieces) before.push_back(d.Everywhere(id));
        // Turns the rows' short names into slot paths and passes everything else through.
        const auto path = [&](const std::string& p) { return p == "s8" ? s8 : p == "s9" ? s9 : p; };
        // With no target there is no path to drag to, so the drag runs between points, ending at
        // one that no slot covers.
        if (r.to.empty())
            d.b.a.finger.Drag(engine::UiDriver::PointOf(path(r.from)), {960.0f, 1000.0f});
        else
            d.b.a.finger.Drag(path(r.from), path(r.to));
        d.ExpectSettled();
        EXPECT_EQ(Equipment().Worn(0).itemID, r.chest);
        EXPECT_EQ(Equipment().Worn(1).itemID, r.shoes);
        for (const auto& [slot, id] : r.bag) EXPECT_EQ(d.b.At(slot).itemID, id) << "bag slot " << slot;
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(d.Everywhere(pieces[i]), before[i]) << pieces[i];
        // Only the chest adds to the HP: in the row with worn shoes and no chest the expected
        // bonus is 0.
        const float bonus = r.chest < 0 ? 0.0f : Fresh(r.chest).hp;
        EXPECT_FLOAT_EQ(d.b.a.Player().hp_Max, d.b.a.Player().hp_Innate + bonus)
            << "the bonus of what is worn";
    }

    // A drag from a storage box is not the equipment's to take: it stays with the box's drag.
    Dressing       d;
    StorageSystem& storage = *engine::FindWithTag("Inventory")->GetComponent<StorageSystem>();
    // The box's drag is set up by hand: its flag is raised and a chest is shown as carried with -1
    // for a bag slot, so neither the bag nor the equipment is its source. Drop is then called
    // directly, without a finger.
    storage.draggingItem   = true;
    d.b.bag.ShowDraggedItem(Fresh(kIronChest), -1, 0);
    Drop(DropTarget::Equipment, 0);
    EXPECT_EQ(Equipment().Worn(0).itemID, -1);
    EXPECT_EQ(d.b.bag.draggedTempItem.itemID, kIronChest) << "still carried, for the box to take back";
    // Both are cleared by hand since no end of a drag will arrive to do it.
    storage.draggingItem = false;
    d.b.bag.CloseDraggedItem();
}

// A save while the worn chest is being dragged keeps it as worn.
TEST(Equipment, ASaveDuringADragOfTheWornChestSavesItWorn) {
    Dressing d;
    d.Wear(kSilverChest);
    // 7 differs from the durability of a new silver chest, which is 20, so a save that wrote a
    // fresh piece instead of the worn one would be noticed.
    Equipment().characterSlots[0]->item.curDur = 7.0f;
    d.b.a.finger.Press(kChestSlot);
    d.b.a.finger.MoveTo(BagRun::SlotPath(10));
    ASSERT_TRUE(Equipment().draggingItem);
    // The worn slot is empty during the drag, so a save that only read the slots would write -1
    // for the chest.
    ASSERT_EQ(Equipment().Worn(0).itemID, -1);
    ASSERT_TRUE(d.b.a.run.Game().CallSaveGame());
    const SaveData saved = d.b.a.run.ReadSlot(0);
    EXPECT_EQ(saved.armorID, (std::vector<int>{kSilverChest, -1}));
    EXPECT_EQ(saved.armorDur, (std::vector<float>{7.0f, -1.0f}));
    // The save puts the piece back on, wear included, which ends the drag before the finger lifts.
    EXPECT_EQ(Equipment().Worn(0).itemID, kSilverChest) << "worn again";
    // The finger lifts over bag slot 10 after the drag is already over, so nothing may land there.
    d.b.a.finger.Release(BagRun::SlotPath(10));
    d.ExpectSettled();
    EXPECT_EQ(d.Everywhere(kSilverChest), 1);
    EXPECT_EQ(Equipment().Worn(0).itemID, kSilverChest);
}

TEST(Equipment, ALoadedRunWearsItsSavedPiecesWithTheirWear) {
    RunFixture run;
    SaveData   slot = RunFixture::SavedRun(0);
    slot.armorID    = {kSilverChest, -1};
    slot.armorDur   = {5.0f, -1.0f};
    run.PutSlot(0, slot);
    // The record has to be in place before the restart, and the true passed to StartRun asks for
    // the saved run rather than a new one.
    run.Restart();
    run.StartRun(0, 0, true);
    CharacterSlot& chest = *Equipment().characterSlots[0];
    EXPECT_EQ(chest.item.itemID, kSilverChest);
    // 5 / 20 = 0.25, below the 0.3 at which the warning already shows. Putting the piece on must
    // therefore refresh both the bar and the icon, without waiting for a blow.
    EXPECT_FLOAT_EQ(chest.durBar->FillAmount(), 0.25f);
    EXPECT_TRUE(WarningShown(0)) << "5 of 20 shows on the screen with the window closed";
    EXPECT_FALSE(WarningShown(1));
    EXPECT_EQ(Equipment().Worn(1).itemID, -1);
    EXPECT_EQ(CharacterWindow::Summary(),
              (engine::Json{{"chest", {{"id", kSilverChest}, {"dur", 5.0}}}, {"shoes", nullptr}}));
}

} // namespace
} // namespace vorrowdun
