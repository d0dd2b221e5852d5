/*
 * Builds three random boxes and opens them on request. RandomBoxItemChoice finds the box by its
 * item id and calls RandomItemChoice once per draw. The drawn item is then handed out copy by
 * copy, to the inventory first and to the ground on refusal.
 */
#include "game/data/RandomBoxDatabase.h"

#include "engine/core/Guard.h"
#include "engine/core/Random.h"
#include "game/data/CumulativeChoice.h"
#include "game/data/FindTagged.h"
#include "game/inventory/DropItemMngr.h"

namespace vorrowdun {

void RandomBoxDatabase::OnStart() {
    inventory = &FindTagged<Inventory>("Inventory");
    // clang-format off
    randomBoxes.emplace_back(116, 6, 5, std::vector<std::array<int, 2>>{
    //   item weight
        {5,  30}, // Wood
        {6,  30}, // Stone
        {7,  30}, // Sand
        {8,  30}, // Coal
        {9,  20}, // Iron
        {10, 10}, // Silver
        {11, 5},  // Gold
        {12, 3},  // Diamond
        {13, 2},  // Stone_Green
        {14, 2},  // Stone_Red
        {15, 2},  // Stone_Yellow
    });
    // The second and third numbers are draws and copies, so this box yields a single item, while
    // box 116 yields 6 times 5, or 30.
    randomBoxes.emplace_back(117, 1, 1, std::vector<std::array<int, 2>>{
    //   item weight
        {16, 30}, // Chest_Iron
        {17, 15}, // Chest_Silver
        {18, 5},  // Chest_Gold
        {20, 10}, // Shoes_Iron
        {21, 5},  // Shoes_Silver
        {22, 2},  // Shoes_Gold
    });
    randomBoxes.emplace_back(118, 1, 1, std::vector<std::array<int, 2>>{
    //   item weight
        {24, 30}, // Sword_Wood
        {25, 20}, // Sword_Stone
        {26, 5},  // Sword_Iron
        {30, 30}, // Axe_Wood
        {31, 20}, // Axe_Stone
        {32, 5},  // Axe_Iron
        {36, 30}, // Pickax_Wood
        {37, 20}, // Pickax_Stone
        {38, 5},  // Pickax_Iron
        {44, 20}, // Wrench
    });
    // clang-format on
}

void RandomBoxDatabase::RandomBoxItemChoice(int itemID) {
    for (std::size_t index = 0; index < randomBoxes.size(); ++index) {
        const RandomBox& box = randomBoxes[index];
        if (box.itemID != itemID) continue;
        // Draws are independent and leave the rows unchanged, so the same item can come up more
        // than once in an opening.
        for (int draw = 0; draw < box.typeAmount; ++draw) {
            const int id = RandomItemChoice(static_cast<int>(index));
            // Adding the copies one at a time lets a nearly full bag take some of them while the
            // rest drop.
            for (int copy = 0; copy < box.giveAmount; ++copy)
                if (!inventory->AddItem(id)) DropItemMngr::instance->DropItem(id);
        }
        return;
    }
}

int RandomBoxDatabase::RandomItemChoice(int index) const {
    const RandomBox& box  = engine::At(randomBoxes, index, "random box");
    const auto&      rows = box.dropItemsAndPer;
    // The upper bound is exclusive: for box 117 the weights add up to 67, totalPer is 68 and the
    // draw lies in 1 to 67, matching running totals of 67, 37, 22, 17, 7 and 2.
    const int        a    = engine::Random::IntInRange(1, box.totalPer);
    return rows[CumulativeChoice::Choose(rows.size(), a, [&](std::size_t i) { return rows[i][1]; })][0];
}

} // namespace vorrowdun
