/*
 * Checks the three random boxes from their stored weights to the items a player receives. The
 * constructor turns each row's weight into a running total counted from the end of the list,
 * RandomItemChoice compares one random number with those totals, and RandomBoxItemChoice repeats
 * the draw and hands out copies, dropping on the ground what does not fit. Random numbers are
 * scripted before each call, so every outcome is exact. The table kStored serves both the check of
 * the totals and that of the draws.
 */
#include "engine/core/Random.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "support/DataFixture.h"
#include "support/Ground.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace vorrowdun {
namespace {

using engine::Random;
using testing::DataScene;

struct StoredBox {
    int              itemID;
    int              typeAmount;
    int              giveAmount;
    std::vector<int> items;
    std::vector<int> stored; // running totals as the constructor leaves them
    int              totalPer;
};

// Each total is the row's own weight plus all weights after it. Box 117 has the weights 30, 15, 5,
// 10, 5 and 2, which give 67, 37, 22, 17, 7 and 2. Its totalPer is 68, one more than the sum,
// because it is the upper limit that a draw does not reach.
const StoredBox kStored[] = {
    {116, 6, 5, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {164, 134, 104, 74, 44, 24, 14, 9, 6, 4, 2}, 165},
    {117, 1, 1, {16, 17, 18, 20, 21, 22}, {67, 37, 22, 17, 7, 2}, 68},
    {118, 1, 1, {24, 25, 26, 30, 31, 32, 36, 37, 38, 44}, {185, 155, 135, 130, 100, 80, 75, 45, 25, 20}, 186},
};

TEST(RandomBoxes, WeightsBecomeRunningTotals) {
    DataScene scene;
    ASSERT_EQ(scene.randomBoxes->randomBoxes.size(), 3u);
    for (std::size_t b = 0; b < 3; ++b) {
        const RandomBox& box  = scene.randomBoxes->randomBoxes[b];
        const StoredBox& want = kStored[b];
        SCOPED_TRACE(want.itemID);
        EXPECT_EQ(box.itemID, want.itemID);
        EXPECT_EQ(box.typeAmount, want.typeAmount);
        EXPECT_EQ(box.giveAmount, want.giveAmount);
        EXPECT_EQ(box.totalPer, want.totalPer);
        ASSERT_EQ(box.dropItemsAndPer.size(), want.items.size());
        for (std::size_t r = 0; r < want.items.size(); ++r) {
            // Column 0 of a row is the item id, column 1 its running total.
            EXPECT_EQ(box.dropItemsAndPer[r][0], want.items[r]);
            EXPECT_EQ(box.dropItemsAndPer[r][1], want.stored[r]);
        }
    }
}

// Every draw a in 1..sum, for every box: each row is drawn exactly as often as its weight, small
// draws pick the rows at the end, and the draw never asks outside 1..totalPer - 1.
TEST(RandomBoxes, EveryDrawPicksByWeight) {
    DataScene scene;
    for (std::size_t b = 0; b < 3; ++b) {
        const StoredBox& box = kStored[b];
        SCOPED_TRACE(box.itemID);
        std::map<int, int> drawn;
        // Every possible draw is made exactly once, so the number of times an item comes up must
        // equal its weight, with no statistics involved.
        for (int a = 1; a < box.totalPer; ++a) {
            Random::ScriptInts({a});
            ++drawn[scene.randomBoxes->RandomItemChoice(static_cast<int>(b))];
        }
        for (std::size_t r = 0; r < box.items.size(); ++r) {
            // Subtracting the next total gives the weight back; the last row has none after it and
            // subtracts 0. In box 117, item 16 gets 67 - 37 = 30 draws and item 22 gets 2 - 0 = 2.
            const int next = r + 1 < box.stored.size() ? box.stored[r + 1] : 0;
            EXPECT_EQ(drawn[box.items[r]], box.stored[r] - next) << "item " << box.items[r];
        }
        // The limits themselves are refused: for box 117 a scripted 68 or 0 throws, which shows
        // that the range asked for is 1 to 67.
        Random::ScriptInts({box.totalPer});
        EXPECT_THROW((void)scene.randomBoxes->RandomItemChoice(static_cast<int>(b)), std::out_of_range);
        Random::ScriptInts({0});
        EXPECT_THROW((void)scene.randomBoxes->RandomItemChoice(static_cast<int>(b)), std::out_of_range);
    }
    // The row picked is the last one whose total is at least a. With a = 2 that is the final row,
    // total 2, item 22. With a = 3 it no longer fits and the row before it, total 7, gives item
    // 21. The pairs 37 and 38 test the same edge higher up.
    const std::pair<int, int> box117[] = {{1, 22}, {2, 22}, {3, 21}, {37, 17}, {38, 16}, {67, 16}};
    for (const auto& [a, id] : box117) {
        Random::ScriptInts({a});
        EXPECT_EQ(scene.randomBoxes->RandomItemChoice(1), id) << "a = " << a;
    }
    // The argument is the box's position in the table, 0 to 2, and not its item id.
    EXPECT_THROW((void)scene.randomBoxes->RandomItemChoice(3), std::out_of_range);
    EXPECT_THROW((void)scene.randomBoxes->RandomItemChoice(-1), std::out_of_range);
}

// Adds up stack sizes and not slots, so ten pieces in one slot count as ten.
int CountOf(const Inventory& inventory, int id) {
    int n = 0;
    for (const Item& slot : inventory.Items)
        if (slot.itemID == id) n += slot.itemValue;
    return n;
}

// Draws of box 116 by a: 164 wood, 1 yellow stone, 9 diamond, 74 coal, 44 iron.
TEST(RandomBoxes, OpeningGivesEveryCopyOrDropsIt) {
    struct Case {
        const char*      what;
        int              freeSlots;
        std::vector<int> kept;    // item ids now in the inventory, 5 copies per draw
        std::vector<int> dropped; // ids dropped, one per copy
    };
    // The round brackets matter: (5, 15) makes five elements of value 15, while braces would make
    // the two elements 5 and 15.
    const std::vector<int> fiveYellow(5, 15), fiveDiamond(5, 12), fiveCoal(5, 8), fiveIron(5, 9);
    auto                   join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // Six draws of five copies make 30 pieces. With one free slot, both wood draws share it as a
    // stack of 10 and the other four draws put 20 pieces on the ground. The dropped ids are listed
    // in the order of the draws, since the comparison is ordered.
    const Case cases[] = {
        {"room for all", 24, {5, 5, 15, 12, 8, 9}, {}},
        {"full",
         0,
         {},
         join({std::vector<int>(5, 5), std::vector<int>(5, 5), fiveYellow, fiveDiamond, fiveCoal, fiveIron})},
        {"one slot: the wood stacks, the rest falls",
         1,
         {5, 5},
         join({fiveYellow, fiveDiamond, fiveCoal, fiveIron})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataScene scene;
        // Item 16 fills the bag because each piece takes a slot of its own. A stacking item would
        // leave more room than the case asks for.
        for (int i = 0; i < Inventory::kSlotCount - c.freeSlots; ++i)
            ASSERT_TRUE(scene.inventory->AddItem(16));
        // One number for each of the box's six draws. 74 equals the total of item 8 and 9 that of
        // item 12, so both sit on the upper edge of their rows.
        Random::ScriptInts({164, 164, 1, 9, 74, 44});
        scene.randomBoxes->RandomBoxItemChoice(116);
        std::map<int, int> kept;
        // Wood is listed twice, so its expected count adds up to 10.
        for (int id : c.kept) kept[id] += 5;
        for (const auto& [id, n] : kept) EXPECT_EQ(CountOf(*scene.inventory, id), n) << "item " << id;
        EXPECT_EQ(testing::ShownGroundIds(), c.dropped);
    }
}

TEST(RandomBoxes, OnlyBoxesOpen) {
    DataScene scene;
    // The scripted 7 is a marker: if opening item 5 had drawn a number, it would be gone by the
    // time the next line asks for one.
    Random::ScriptInts({7});
    scene.randomBoxes->RandomBoxItemChoice(5);
    EXPECT_EQ(Random::IntInRange(1, 100), 7) << "no draw was made";
    for (const Item& slot : scene.inventory->Items) EXPECT_EQ(slot.itemID, -1);
    EXPECT_TRUE(testing::ShownGroundIds().empty());

    // The marker has been used up by now, so this 1 is what the box draws. It falls in the last
    // row of box 117, item 22.
    Random::ScriptInts({1});
    scene.randomBoxes->RandomBoxItemChoice(117);
    EXPECT_EQ(CountOf(*scene.inventory, 22), 1) << "one draw, one copy";
}

} // namespace
} // namespace vorrowdun
