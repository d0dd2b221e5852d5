// The crafting stations: how many of a recipe each slot shows (the smallest over the ingredients
// of held / needed, and at the laboratory what the coins pay for and whether the beard has
// grown), making (the product first, the ingredients only when it fitted), a recipe that no
// longer holds when make is pressed, the workbench's worn armour, its pages, and the plain check
// the upgrade and the anvil pay with.
#include "engine/audio/Speaker.h"
#include "engine/core/World.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/ConfirmCraft.h"
#include "game/inventory/CraftSystem.h"
#include "game/inventory/FactorySystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/RecipeSlot.h"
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

// Item ids of ingredients, apart from kSword, which only fills the remaining slots of a full bag.
constexpr int kWood = 5, kStone = 6, kCoal = 8, kIron = 9, kSilver = 10, kGreen = 13, kRed = 14, kYellow = 15;
constexpr int kLeather = 105, kGrass = 99, kSword = 26, kBoneExtract = 111;

int Plays(const char* clip) {
    return engine::GetService<engine::AudioSystem>().Recorder()->Count(clip);
}

// A station's window as the player sees it.
struct Station {
    // Also the word that ends the log line "crafted item N at ...", so it has to match what the
    // game writes.
    const char*                  name;
    std::string                  window; // its object under the canvas
    std::function<void(UIMngr&)> open;   // what opens it
    // Pages count from 0 here but from 1 in the object names: page 1, slot 9 of the workbench is
    // Canvas/CraftWindow/Page2/Slot9. The hand window has a single unnumbered page and the
    // laboratory a plain list of slots, so both ignore the page.
    std::string                  SlotPath(int page, int slot) const {
                         const std::string s = "/Slot" + std::to_string(slot);
                         if (window == "Canvas/BasicCraftWindow") return window + "/Page" + s;
        if (window == "Canvas/LaboratoryWindow") return window + "/Slots" + s;
        return window + "/Page" + std::to_string(page + 1) + s;
    }
};

// Crafting by hand has no opener of its own; its window comes up with the inventory.
const Station kHand{"hand", "Canvas/BasicCraftWindow", [](UIMngr& u) { u.ShowInventory(); }};
const Station kBench{"workbench", "Canvas/CraftWindow", [](UIMngr& u) { u.ShowCrafting(); }};
const Station kFactory{"factory", "Canvas/FactoryWindow", [](UIMngr& u) { u.ShowFactory(); }};
const Station kLab{"laboratory", "Canvas/LaboratoryWindow", [](UIMngr& u) { u.ShowLaboratory(); }};

RecipeSlot& SlotAt(const std::string& path) {
    engine::GameObject* obj = engine::Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return *obj->GetComponent<RecipeSlot>();
}

bool Shown(const std::string& path) {
    const engine::GameObject* obj = engine::Find(path);
    return obj && obj->ActiveInHierarchy();
}

// A run at a station: its window open on page `page`, the slot pressed.
struct AtStation {
    BagRun         b;
    // A reference, so the station must outlive this object; the stations above are constants that
    // last for the whole program.
    const Station& station;
    std::string    slot;

    // Opens nothing yet. The test fills the bag and sets coins and beard first, then calls Open,
    // so that the slots are counted with everything in place.
    AtStation(const Station& s, int page, int index) : station(s), slot(s.SlotPath(page, index)) {}

    // Turns pages from the one the window opens on, which is the first in a new run. The page must
    // be the one given to the constructor, or the slot pressed would lie on a hidden page.
    void Open(int page) {
        station.open(*UIMngr::instance);
        for (int p = 0; p < page; ++p) b.a.finger.Click(station.window + "/RightArrow");
        b.a.finger.Click(slot);
    }
    // The count the slot shows; -1 under the black cover.
    [[nodiscard]] int Shows() const {
        // The cover is tested before the text, because the number only means something on an
        // uncovered slot.
        RecipeSlot& s = SlotAt(slot);
        if (s.blackImg->Enabled()) return -1;
        EXPECT_TRUE(s.operAmountText->Enabled());
        return std::stoi(s.operAmountText->String());
    }
    [[nodiscard]] bool MakeShown() const { return Shown(station.window + "/MakingButton"); }
    // Presses the usable button. When nothing can be made it is hidden and the grey
    // NotMakingButton stands in its place.
    void               Make() { b.a.finger.Click(station.window + "/MakingButton"); }
};

// Each row opens a station with a given bag, compares the count shown, presses make once if it
// can, and compares what is left. The rows cover the scarcest ingredient, the coins, the beard and
// a bag without room.
TEST(Stations, EachSlotShowsWhatCanBeMadeAndMakingTakesThePriceOnlyWhenTheProductFits) {
    struct Row {
        const char*                      what;
        const Station&                   station;
        int                              page, slot, product;
        // The index in this list is also the bag slot, so the first entry lies in the hand slot.
        std::vector<std::pair<int, int>> held; // (id, count), slot by slot from 0
        int                              coins;
        bool                             beard, fullBag;
        int                              shows; // -1: covered
        // Only the items listed are checked. A product listed with 0 proves that it was not made.
        std::vector<std::pair<int, int>> after; // units held after one make
        int                              coinsAfter;
    };
    // clang-format off
    const Row rows[] = {
        {"13 wood make two workbenches by hand", kHand, 0, 1, 47, {{kWood, 13}}, 0, false, false,
         2, {{kWood, 7}, {47, 1}}, 0},
        {"the scarcer coal decides the campfire", kHand, 0, 2, 46, {{kWood, 9}, {kCoal, 5}}, 0, false, false,
         1, {{kWood, 5}, {kCoal, 1}, {46, 1}}, 0},
        {"a full bag takes no workbench and keeps the wood", kHand, 0, 1, 47, {{kWood, 6}}, 0, false, true,
         1, {{kWood, 6}, {47, 0}}, 0},
        {"the toilet at the workbench, two of each", kBench, 0, 4, 50, {{kGrass, 9}, {kWood, 8}, {kStone, 13}}, 0,
         false, false, 2, {{kGrass, 5}, {kWood, 4}, {kStone, 7}, {50, 1}}, 0},
        {"two wood make no workbench", kBench, 0, 1, 47, {{kWood, 2}}, 0, false, false, -1, {{kWood, 2}}, 0},
        {"iron chest on the second page", kBench, 1, 9, 16, {{kLeather, 4}, {kIron, 11}}, 0, false, false,
         2, {{kLeather, 2}, {kIron, 6}, {16, 1}}, 0},
        {"a wall from exactly its wood", kFactory, 0, 1, 60, {{kWood, 3}}, 0, false, false,
         1, {{kWood, 0}, {60, 1}}, 0},
        {"the coins allow two speed-down towers", kLab, 0, 0, 78, {{kGreen, 10}, {kSilver, 60}}, 250, false, false,
         2, {{kGreen, 7}, {kSilver, 40}, {78, 1}}, 150},
        {"99 coins buy no tower", kLab, 0, 1, 79, {{kRed, 10}, {kSilver, 60}}, 99, false, false,
         -1, {{kRed, 10}}, 99},
        {"the altar shows one, whatever the sets", kLab, 0, 3, 82,
         {{kBoneExtract, 2}, {kGreen, 2}, {kRed, 2}, {kYellow, 2}}, 1500, true, false,
         1, {{kBoneExtract, 1}, {kGreen, 1}, {82, 1}}, 500},
        {"no altar without the beard", kLab, 0, 3, 82, {{kBoneExtract, 1}, {kGreen, 1}, {kRed, 1}, {kYellow, 1}},
         5000, false, false, -1, {{kBoneExtract, 1}}, 5000},
        {"a full bag buys no tower and pays nothing", kLab, 0, 2, 80, {{kYellow, 3}, {kSilver, 20}}, 100, false,
         true, 1, {{kYellow, 3}, {kSilver, 20}, {80, 0}}, 100},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        AtStation at(r.station, r.page, r.slot);
        for (std::size_t i = 0; i < r.held.size(); ++i)
            at.b.Put(static_cast<int>(i), r.held[i].first, r.held[i].second);
        // Swords take every slot after the ingredients. Paying 6 wood for the workbench would free
        // its slot, but the product is tried first, so it still finds no room and the wood stays.
        if (r.fullBag) at.b.Fill(static_cast<int>(r.held.size()), kSword);
        // Coins and beard go in before the window opens because the laboratory's count depends on
        // them.
        at.b.a.run.Game().secretCoin.Set(r.coins);
        at.b.a.run.Game().growBeard = r.beard;
        at.Open(r.page);
        // The smallest whole quotient decides. 9 wood and 5 coal at 4 each give 2 and 1, so one
        // campfire; 10 green, 60 silver and 250 coins at 3, 20 and 100 give 3, 3 and 2, so two
        // towers. The altar stops at one even with two sets.
        EXPECT_EQ(at.Shows(), r.shows);
        EXPECT_EQ(at.MakeShown(), r.shows > 0) << "the usable make button only for what can be made";
        // Notice 1 says that the bag has no room.
        const int noRoom = at.b.a.run.Notices(1);
        if (r.shows > 0) at.Make();
        EXPECT_EQ(at.b.a.run.Notices(1), noRoom + (r.fullBag ? 1 : 0));
        for (const auto& [id, units] : r.after) EXPECT_EQ(at.b.Units(id), units) << "item " << id;
        EXPECT_EQ(at.b.a.run.Game().secretCoin.GetInt(), r.coinsAfter);
        // A full bag still shows the recipe as makeable; the refusal comes only with the press.
        const bool made = r.shows > 0 && !r.fullBag;
        EXPECT_EQ(at.b.a.run.Saw("crafted item " + std::to_string(r.product) + " at " + r.station.name),
                  made);
        // Item 82 is the altar. Its row without the beard makes nothing and does not get here.
        if (r.product == 82 && made) {
            EXPECT_FALSE(at.b.a.run.Game().growBeard) << "the altar shaves the beard";
            EXPECT_EQ(at.Shows(), -1) << "and without it the altar is covered again";
        }
    }
}

TEST(Stations, MakingTheLastOneCoversTheSlotAndKeepsTheSelection) {
    AtStation at(kFactory, 0, 1);
    // Exactly one wall's worth, so the first make uses up the wood.
    at.b.Put(0, kWood, 3);
    at.Open(0);
    at.Make();
    EXPECT_EQ(at.b.Units(60), 1);
    EXPECT_EQ(at.Shows(), -1);
    // The slot stays selected although it is covered; only the make button turns grey.
    EXPECT_TRUE(UIMngr::instance->factorySystem->selectingItem);
    EXPECT_FALSE(at.MakeShown()) << "grey now";
    EXPECT_TRUE(Shown("Canvas/FactoryWindow/NotMakingButton"));
}

// What no longer holds when make is pressed is not made: an ingredient broke since the slots were
// counted, or the coins went elsewhere.
TEST(Stations, ARecipeThatNoLongerHoldsAtMakeIsRefused) {
    {
        // Each case has its own block, so the first run is gone before the second is set up.
        AtStation at(kBench, 1, 5); // the stone sword: a wooden sword and 5 stone
        // In the hand with a single point of durability left, so one swing breaks it.
        at.b.Put(0, 24).curDur = 1.0f;
        at.b.Put(1, kStone, 5);
        at.Open(1);
        ASSERT_EQ(at.Shows(), 1);
        at.b.bag.DurabilityDown(); // the wooden sword in the hand breaks on a swing
        ASSERT_EQ(at.b.Units(24), 0);
        ASSERT_TRUE(at.MakeShown()) << "the window has not counted again";
        // Taken after the sword broke, so only the refused press is counted.
        const int errors = Plays("Error");
        at.Make();
        EXPECT_EQ(Plays("Error"), errors + 1);
        EXPECT_EQ(at.b.Units(25), 0) << "no stone sword";
        EXPECT_EQ(at.b.Units(kStone), 5) << "and the stone stays";
        // The refused press also counts the slots again, which covers this one and greys the
        // button.
        EXPECT_EQ(at.Shows(), -1);
        EXPECT_FALSE(at.MakeShown());
    }
    {
        // 3 green, 20 silver and 100 coins are the exact price of one tower.
        AtStation at(kLab, 0, 0);
        at.b.Put(0, kGreen, 3);
        at.b.Put(1, kSilver, 20);
        at.b.a.run.Game().secretCoin.Set(100);
        at.Open(0);
        ASSERT_EQ(at.Shows(), 1);
        // One coin less leaves 99 of the 100 needed. The price is taken whole or not at all, so
        // the ingredients and the 99 coins must all remain.
        at.b.a.run.Game().UpdateCoinAmount(-1);
        at.Make();
        EXPECT_EQ(at.b.Units(78), 0);
        EXPECT_EQ(at.b.Units(kGreen), 3);
        EXPECT_EQ(at.b.a.run.Game().secretCoin.GetInt(), 99) << "not a coin taken for part of the price";
    }
}

// Better armour takes the piece of the tier below, the worn one before a spare in the bag.
TEST(Workbench, ArmourIsMadeFromTheWornPieceFirst) {
    struct Row {
        const char* what;
        // Whether an iron chest is worn and whether another lies in the bag. A worn piece counts
        // as an ingredient, so either one is enough.
        bool        worn, spare;
        int         spareAfter;
        bool        wornAfter;
    } rows[] = {
        {"the worn iron chest, no spare", true, false, 0, false},
        {"the worn iron chest, the spare stays", true, true, 1, false},
        {"nothing worn: the spare is taken", false, true, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        AtStation at(kBench, 2, 3); // Chest_Silver: Chest_Iron, Leather 2, Silver 5
        // Leather and silver for a single chest. With both a worn and a spare iron chest the slot
        // therefore still shows 1.
        at.b.Put(0, kLeather, 2);
        at.b.Put(1, kSilver, 5);
        if (r.spare) at.b.Put(2, 16);
        CharacterWindow& window = *VDSystem::Find()->characterWindow;
        // Puts a copy of the database's iron chest straight into the chest slot, without passing
        // through the bag, so the count of item 16 there covers the spare alone.
        if (r.worn)
            window.characterSlots[0]->ForceSetSlot(VDSystem::Find()->database->ItemAt(16)->FreshCopy());
        // The health without armour, which the maximum must fall back to once the worn chest is
        // used up.
        const float innate = at.b.a.Player().hp_Innate;
        at.Open(2);
        ASSERT_EQ(at.Shows(), 1);
        at.Make();
        EXPECT_EQ(at.b.Units(17), 1) << "the silver chest goes into the bag";
        // With both present the worn chest goes and the spare stays, which gives 1; with only the
        // spare it is taken, which gives 0.
        EXPECT_EQ(at.b.Units(16), r.spareAfter);
        EXPECT_EQ(at.b.Units(kLeather) + at.b.Units(kSilver), 0);
        // An id of -1 marks an empty slot.
        EXPECT_EQ(window.Worn(0).itemID, -1) << "unarmoured until the new one is put on";
        EXPECT_FLOAT_EQ(at.b.a.Player().hp_Max, innate);
    }
}

TEST(Workbench, TheArrowsTurnRoundTheFourPagesAndItReopensWhereItWasLeft) {
    BagRun       b;
    UIMngr&      ui    = *UIMngr::instance;
    CraftSystem& bench = *ui.craftSystem;
    ui.ShowCrafting();
    // Joins the numbers of all the visible pages, so comparing with "1" also proves that the other
    // three are hidden; two pages at once would read "12".
    const auto page = [] {
        std::string shown;
        for (int p = 1; p <= 4; ++p)
            if (Shown("Canvas/CraftWindow/Page" + std::to_string(p))) shown += std::to_string(p);
        return shown;
    };
    ASSERT_EQ(page(), "1");
    // Something has to be selected first, or the turn could not be seen to clear it.
    b.a.finger.Click("Canvas/CraftWindow/Page1/Slot0");
    ASSERT_TRUE(bench.selectingItem);
    const int sounds = Plays("OnWindow");
    // Left from the first page wraps round to the fourth.
    b.a.finger.Click("Canvas/CraftWindow/LeftArrow");
    EXPECT_EQ(page(), "4");
    EXPECT_EQ(bench.pageNumber->String(), "4");
    EXPECT_FALSE(bench.selectingItem) << "a turn clears the selection";
    EXPECT_EQ(Plays("OnWindow"), sounds + 1);
    b.a.finger.Click("Canvas/CraftWindow/Page4/Slot10"); // one of the three empty slots
    EXPECT_FALSE(bench.selectingItem);
    EXPECT_TRUE(Shown("Canvas/CraftWindow/NotMakingButton"));
    // Right from the fourth page wraps round to the first, and the next press goes on to the
    // second, a page other than the one a new window starts on.
    b.a.finger.Click("Canvas/CraftWindow/RightArrow");
    EXPECT_EQ(page(), "1");
    b.a.finger.Click("Canvas/CraftWindow/RightArrow");
    // The same call opens and closes: this one closes the window, and the one after the twenty
    // frames opens it again.
    ui.ShowCrafting();
    b.a.Frames(20);
    ui.ShowCrafting();
    EXPECT_EQ(page(), "2") << "reopened on the page it was closed on";
}

TEST(ConfirmCraft, ChecksAndPaysOneRecipeAtATime) {
    BagRun        b;
    // The component sits on the object tagged Inventory and reads the same bag that b.Put fills.
    ConfirmCraft& check = *engine::FindWithTag("Inventory")->GetComponent<ConfirmCraft>();
    // An item without a recipe passes the check, while an item without a repair gives the index
    // -1.
    EXPECT_TRUE(check.ConfirmCrafting(kWood)) << "nothing makes wood: nothing to pay";
    EXPECT_EQ(check.RepairIndexCheck(45), -1) << "a tent has no repair";
    EXPECT_FALSE(check.ConfirmCrafting(61)) << "a stone wall: wood 3, stone 4";
    b.Put(0, kWood, 3);
    // The wood is complete but the stone is one short, and a single missing unit fails the whole
    // recipe.
    b.Put(1, kStone, 3);
    EXPECT_FALSE(check.ConfirmCrafting(61));
    // Put replaces the 3 stone in the slot instead of adding to them; 7 stone would leave 3 after
    // the payment below.
    b.Put(1, kStone, 4);
    EXPECT_TRUE(check.ConfirmCrafting(61));
    // Checking and paying are separate calls, so the payment comes only after a check that
    // returned true. It removes the 3 wood and 4 stone and leaves nothing.
    check.DeletInventoryItem(61);
    EXPECT_EQ(b.Units(kWood) + b.Units(kStone), 0);
}

} // namespace
} // namespace vorrowdun
