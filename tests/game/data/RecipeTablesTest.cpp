/*
 * Compares the recipe tables with the catalogue and with each other: craft, repair, laboratory,
 * purifier and bank. Recipes and materials texts are both turned into the same multiset of
 * materials and counts, so they can be compared whatever their order. Further tests check the
 * shape of the rows, the conditions that counting and paying at the stations depend on, and what
 * lookups return for an absent id. The bank is also loaded in a scene without a catalogue.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/MaterialsText.h"
#include "game/data/PurifierDatabase.h"
#include "game/inventory/CraftSystem.h"
#include "support/DataFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace vorrowdun {
namespace {

using testing::DataScene;

// A materials list as (what, count): "item 105" for an item, "Beard" and "Clean Water" for the
// two materials that are not items.
using Materials = std::multiset<std::pair<std::string, int>>;

std::string ItemKey(int id) {
    return "item " + std::to_string(id);
}

Materials FromRecipe(const std::vector<int>& ingredients, const std::vector<int>& amount) {
    // A multiset ignores the order of the ingredients but keeps a material listed twice, so a
    // double entry on one side alone still shows as a difference.
    Materials m;
    EXPECT_EQ(ingredients.size(), amount.size());
    // Lists of unequal length are already reported above; stopping at the shorter one keeps the
    // loop within both.
    for (std::size_t i = 0; i < ingredients.size() && i < amount.size(); ++i)
        m.emplace(ItemKey(ingredients[i]), amount[i]);
    return m;
}

// Reads a materials text; a count left out is 1. `everyCountWritten` is false when one is left out.
Materials FromText(std::string_view text, bool* everyCountWritten = nullptr) {
    Materials m;
    // Starts as true and is cleared by the first entry without a count.
    if (everyCountWritten) *everyCountWritten = true;
    for (const MaterialsText::Entry& e : MaterialsText::Parse(text).entries) {
        // RowOf leads from an English name to its sheet and row. An unknown name fails the test
        // and is skipped, since there is no row to read.
        const auto row = MaterialsText::RowOf(e.name);
        EXPECT_TRUE(row.has_value()) << "unknown material \"" << e.name << "\" in \"" << text << "\"";
        if (!row) continue;
        std::string key = ItemKey(row->row);
        // On the interface sheet the row number is not an item id, so the key is replaced by a
        // name. "Clean Water 1, Bottle" thus becomes ("Clean Water", 1) and ("item 91", 1).
        if (row->sheet == GlobalLanguage::kUITextSheet) key = row->row == 95 ? "Beard" : "Clean Water";
        m.emplace(key, e.count.value_or(1));
        if (everyCountWritten && !e.count) *everyCountWritten = false;
    }
    return m;
}

// Every made item's materials text lists exactly what its one recipe consumes, whichever of the
// craft, laboratory and purifier tables holds it; items without a recipe have no text.
TEST(RecipeTables, MaterialsTextsMatchTheRecipes) {
    DataScene   scene;
    const auto& items = scene.items->items;
    int         made  = 0;
    for (int id = 0; id < 135; ++id) {
        SCOPED_TRACE(id);
        const Item&           item     = *items[static_cast<std::size_t>(id)];
        const Blueprint*      craft    = scene.blueprints->FindBlueprint(id);
        const LaboratoryItem* lab      = scene.laboratory->Find(id);
        const PurifierItem*   purifier = scene.purifier->Find(id);
        // Each comparison counts as 0 or 1, so the sum is the number of tables that hold the item.
        EXPECT_LE((craft != nullptr) + (lab != nullptr) + (purifier != nullptr), 1);
        Materials recipe;
        if (craft) recipe = FromRecipe(craft->ingredients, craft->amount);
        if (lab) {
            recipe = FromRecipe(lab->ingredients, lab->amount);
            // The beard is a flag on the row and not an ingredient, so it has to be added here to
            // match the text, which names it.
            if (lab->needBeard) recipe.emplace("Beard", 1);
        }
        if (purifier) {
            recipe = FromRecipe(purifier->ingredients, purifier->amount);
            // The purifier row does not list its water. The amount is the made item's itemRange,
            // so changing that value for item 96 without its text, "Clean Water 2" in English,
            // would fail here.
            recipe.emplace("Clean Water", static_cast<int>(item.itemRange));
        }
        // Works in both directions: a recipe without a text fails, and so does a text without a
        // recipe.
        EXPECT_EQ(item.itemAct.empty(), !craft && !lab && !purifier);
        if (item.itemAct.empty()) continue;
        ++made;
        EXPECT_EQ(FromText(item.itemAct), recipe) << item.itemAct;
    }
    // 78 craft, 4 laboratory and 2 purifier recipes. The total also guards against the loop
    // skipping items unnoticed.
    EXPECT_EQ(made, 84);
}

TEST(RecipeTables, RepairTextsMatchTheRepairRecipes) {
    DataScene scene;
    for (const Repairprint& row : scene.blueprints->repairPrints) {
        SCOPED_TRACE(row.itemAct);
        // Starts as false, so the check below passes only if FromText has set it. Repair texts
        // must write a count of 1 as well, which item texts may leave out.
        bool everyCount = false;
        EXPECT_EQ(FromText(row.itemAct, &everyCount), FromRecipe(row.ingredients, row.amount));
        EXPECT_TRUE(everyCount);
    }
}

TEST(RecipeTables, EveryRowKeepsTheTableRules) {
    DataScene   scene;
    const auto& items = scene.items->items;
    // Craft and repair rows list one to three ingredients; the altar's laboratory row four.
    const auto rowRules = [&](const auto& row, std::size_t most = 3) {
        // The assert leaves the lambda when the item is missing, before the lines below
        // dereference it.
        ASSERT_TRUE(row.finalItem);
        // Compares addresses: the row must point at the very object the catalogue holds under that
        // id, so that translated texts reach the recipe too.
        EXPECT_EQ(row.finalItem.get(), items.at(static_cast<std::size_t>(row.finalItem->itemID)).get())
            << "shares the catalogue's own item";
        EXPECT_EQ(row.ingredients.size(), row.amount.size());
        EXPECT_GE(row.ingredients.size(), 1u);
        EXPECT_LE(row.ingredients.size(), most);
        for (int a : row.amount) EXPECT_GE(a, 1);
        for (int i : row.ingredients) EXPECT_TRUE(i >= 0 && i < 135) << i;
    };

    ASSERT_EQ(scene.blueprints->blueprints.size(), 78u);
    std::set<int> results;
    for (const Blueprint& row : scene.blueprints->blueprints) {
        rowRules(row);
        // insert reports false in its second value when the id is already there, which is how a
        // second recipe for the same result is found.
        EXPECT_TRUE(results.insert(row.finalItem->itemID).second) << "one recipe per result";
    }

    ASSERT_EQ(scene.blueprints->repairPrints.size(), 31u);
    std::set<int> targets;
    for (const Repairprint& row : scene.blueprints->repairPrints) {
        rowRules(row);
        targets.insert(row.finalItem->itemID);
    }
    // Ids 16 to 44 are 29 items, and with 133 and 134 there are 31. The table also has 31 rows, so
    // equal sets mean that no item is repaired by two rows.
    std::set<int> repairable = {133, 134};
    for (int id = 16; id <= 44; ++id) repairable.insert(id);
    EXPECT_EQ(targets, repairable) << "armour, weapons, tools, rods, the wrench and the hammers, once each";

    ASSERT_EQ(scene.laboratory->blueprints.size(), 4u);
    for (const LaboratoryItem& row : scene.laboratory->blueprints) {
        rowRules(row, 4);
        EXPECT_GE(row.buyAmount, 1);
        // Compares two truth values, so it fails both when item 82 lacks the flag and when another
        // row has it.
        EXPECT_EQ(row.needBeard, row.finalItem->itemID == 82) << "only the altar needs the beard";
    }
    ASSERT_EQ(scene.purifier->blueprints.size(), 2u);
    for (const PurifierItem& row : scene.purifier->blueprints) rowRules(row);
}

// What the stations' counting and paying rely on, over every table: no id twice in one recipe
// (the count would see the first listing's rest while the check and the payment see each alone),
// and no wearable piece as an ingredient except in the workbench's armour recipes, the one
// station that takes a worn piece (the tally counts worn pieces, which the payment never takes).
TEST(RecipeTables, EveryRecipeCanBeCountedAndPaidAsTheStationsDo) {
    DataScene   scene;
    // The workbench's recipes are pages of result ids, so finding out whether an item is made
    // there means searching all pages.
    const auto& bench   = CraftSystem::Recipes();
    const auto  atBench = [&](int id) {
        for (const std::vector<int>& page : bench)
            if (std::find(page.begin(), page.end(), id) != page.end()) return true;
        return false;
    };
    // Ids 16 to 23 are eight pieces, as many as the four chests and four pairs of shoes in the
    // catalogue.
    const auto wearable = [](int id) { return id >= 16 && id <= 23; };
    const auto check    = [&](const auto& row, const char* table, bool armourAllowed) {
        SCOPED_TRACE(std::string(table) + " row of item " + std::to_string(row.finalItem->itemID));
        // A set drops repeated ids, so it is smaller than the list as soon as one occurs twice.
        EXPECT_EQ(std::set<int>(row.ingredients.begin(), row.ingredients.end()).size(),
                     row.ingredients.size())
            << "an id twice";
        for (int a : row.amount) EXPECT_GE(a, 1);
        EXPECT_FALSE(row.ingredients.empty());
        for (int i : row.ingredients) EXPECT_TRUE(!wearable(i) || armourAllowed) << "worn piece " << i;
    };
    // Both conditions are needed for the exception: the result must be armour and must be made at
    // the workbench. Armour made elsewhere, or a tool from the bench, may not consume a worn
    // piece.
    for (const Blueprint& row : scene.blueprints->blueprints) {
        const Item::ItemType kind = row.finalItem->itemType;
        check(row, "craft",
              atBench(row.finalItem->itemID) &&
                  (kind == Item::ItemType::Chest || kind == Item::ItemType::Shoes));
    }
    for (const Repairprint& row : scene.blueprints->repairPrints) check(row, "repair", false);
    for (const LaboratoryItem& row : scene.laboratory->blueprints) check(row, "laboratory", false);
    for (const PurifierItem& row : scene.purifier->blueprints) check(row, "purifier", false);
}

TEST(RecipeTables, LookupsFindOnlyWhatATableHolds) {
    DataScene scene;
    // An absent id gives a null pointer, so callers must test the result before using it. The
    // three ids stand for an item without a recipe and for items made in the other two tables.
    EXPECT_EQ(scene.blueprints->FindBlueprint(5), nullptr) << "a resource";
    EXPECT_EQ(scene.blueprints->FindBlueprint(93), nullptr) << "made at the purifier";
    EXPECT_EQ(scene.blueprints->FindBlueprint(82), nullptr) << "made at the laboratory";
    // The repair lookup returns a position instead of a pointer, and -1 when nothing matches.
    // Position 0 is a valid result, so it must not be tested as true or false.
    EXPECT_EQ(scene.blueprints->FindRepairIndex(16), 0);
    EXPECT_EQ(scene.blueprints->FindRepairIndex(134), 30);
    EXPECT_EQ(scene.blueprints->FindRepairIndex(45), -1) << "a tent is not repaired";
    EXPECT_EQ(scene.blueprints->FindRepairIndex(-1), -1);
    EXPECT_EQ(scene.laboratory->Find(78)->buyAmount, 100);
    EXPECT_EQ(scene.laboratory->Find(16), nullptr);
    // Only the listed ingredient is found here; the water is not part of the row.
    EXPECT_EQ(scene.purifier->Find(96)->ingredients, std::vector<int>{94});
    EXPECT_EQ(scene.purifier->Find(92), nullptr);
}

TEST(BankTable, PricesAndLookups) {
    DataScene scene;
    ASSERT_EQ(scene.bank->blueprints.size(), 10u);
    std::set<int> ids;
    for (const BankItem& row : scene.bank->blueprints) {
        SCOPED_TRACE(row.finalItemID);
        // Each item appears once in the bank, so a lookup by id has a single answer.
        EXPECT_TRUE(ids.insert(row.finalItemID).second);
        EXPECT_GE(row.amount, 1);
        EXPECT_GE(row.sellAmount, 1);
        // These two can be sold but not bought, which a buyAmount of -1 marks. For the others
        // buying costs three times what selling brings: a sellAmount of 4 needs a buyAmount of 12.
        const bool sellOnly = row.finalItemID == 113 || row.finalItemID == 114;
        EXPECT_EQ(row.buyAmount, sellOnly ? -1 : 3 * row.sellAmount);
    }
    EXPECT_EQ(scene.bank->Find(9)->amount, 2);
    EXPECT_EQ(scene.bank->Find(13), nullptr);
}

TEST(BankTable, NeedsNoCatalogue) {
    // DataScene is left out on purpose here: the scene holds one object with the bank as its only
    // added component, so a hidden need for the item catalogue would show. The engine comes first,
    // since the scene is registered and loaded while it lives.
    engine::Engine engine;
    engine::RegisterScene(3, "Game",
                          [] { engine::CreateObject("BlueprintDatabase").AddComponent<BankItemDatabase>(); });
    engine::LoadSceneNow(3);
    // One tick lets the component go through a frame after loading, and the rows are counted only
    // after that.
    engine.Tick(0.25);
    // The search goes by component type, so the object's name, "BlueprintDatabase", plays no part
    // in it.
    const auto* bank = engine::FindComponent<BankItemDatabase>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->blueprints.size(), 10u);
}

} // namespace
} // namespace vorrowdun
