/*
 * Checks the item catalogue that a DataScene builds: 135 items indexed by id, with two parallel
 * arrays that hold the scene object and the mesh of the same index. The tests that need a
 * catalogue build their own scene, so a change made in one does not reach the next. Language and
 * asset manifest go in through the scene's constructor, because texts, icons and models are
 * already settled when it returns. The last test needs no scene and checks only how image names
 * map to places.
 */
#include "game/data/ItemDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Resources.h"
#include "game/data/AssetNames.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace vorrowdun {
namespace {

using testing::DataScene;
using testing::FixtureManifest;
using T = Item::ItemType;

// Tools, weapons, rods and armour wear out; nothing else does.
bool Wears(T type) {
    // A type that is not listed here falls to the default, and the catalogue test then expects a
    // durability of -1 or -2 for it instead of a range.
    switch (type) {
    case T::Chest:
    case T::Shoes:
    case T::Weapon:
    case T::Axe:
    case T::Pickax:
    case T::Wrench:
    case T::Hammer:
    case T::Fishingrod:
        return true;
    default:
        return false;
    }
}

TEST(ItemCatalogue, EveryRowKeepsTheCatalogueRules) {
    DataScene           scene;
    const ItemDatabase& db = *scene.items;
    // The three sizes are asserted, not just expected, because the loop below indexes all three
    // arrays up to 134.
    ASSERT_EQ(db.items.size(), 135u);
    ASSERT_EQ(db.itemsObj.size(), 135u);
    ASSERT_EQ(db.itemsMesh.size(), 135u);

    std::map<T, int> types;
    int              materialsTexts = 0;
    for (int id = 0; id < 135; ++id) {
        SCOPED_TRACE(id);
        const Item& item = *db.items[static_cast<std::size_t>(id)];
        EXPECT_EQ(item.itemID, id);
        EXPECT_EQ(item.itemValue, 1);
        EXPECT_EQ(item.curHp, item.hp);
        EXPECT_EQ(item.curDur, item.durability);
        if (Wears(item.itemType)) {
            EXPECT_GE(item.durability, 10.0f);
            EXPECT_LE(item.durability, 220.0f);
            EXPECT_TRUE(item.hittable);
            EXPECT_FALSE(item.plural);
        } else {
            // Items that do not wear carry a negative marker instead of a durability: -2 for ids
            // 120 to 125, -1 for the rest.
            EXPECT_EQ(item.durability, id >= 120 && id <= 125 ? -2.0f : -1.0f);
        }
        if (item.itemType == T::Structure) {
            EXPECT_TRUE(item.canInstall);
        }
        ++types[item.itemType];
        // The comparison adds 0 or 1, so this counts the items that have a materials text.
        materialsTexts += !item.itemAct.empty();

        // Every key has its icon and model in the manifest; the instance and mesh of an index
        // belong to the item of that id.
        ASSERT_TRUE(item.itemIcon.has_value());
        EXPECT_EQ(item.itemIcon->name, item.itemName);
        EXPECT_EQ(item.itemModel, "ItemOBJ/" + item.itemName);
        // The raw pointer is asserted before use. Each item's object hangs inactive under the
        // database's own transform, so it is held by the scene without being shown.
        engine::GameObject* obj = db.itemsObj[static_cast<std::size_t>(id)].Get();
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->ActiveSelf());
        EXPECT_EQ(obj->GetTransform().Parent(), &db.transform());
        EXPECT_EQ(db.itemsMesh[static_cast<std::size_t>(id)], engine::Resources::Model(item.itemModel)->mesh);
    }
    // The figure equals the recipes of the three tables together: 78 craft, 4 laboratory and 2
    // purifier rows.
    EXPECT_EQ(materialsTexts, 84);
    // The counts add up to 135, and the first eight types, those that wear, to 31. Both maps must
    // hold the same keys, so a single item of an unlisted type, None for instance, fails the
    // comparison even if the other counts fit.
    const std::map<T, int> expected = {
        {T::Chest, 4},     {T::Shoes, 4},      {T::Weapon, 6},     {T::Axe, 6},        {T::Pickax, 6},
        {T::Wrench, 1},    {T::Hammer, 2},     {T::Fishingrod, 2}, {T::Structure, 45}, {T::Seed, 6},
        {T::Resource, 19}, {T::Bowl, 2},       {T::Food, 14},      {T::Water, 5},      {T::Medicine, 2},
        {T::Flower, 3},    {T::Consumable, 8},
    };
    EXPECT_EQ(types, expected);
}

TEST(ItemCatalogue, SharedKeysAndNamesStayApartByIdAndKey) {
    DataScene   scene;
    const auto& items = scene.items->items;
    // Four ids share one key and one icon, so a lookup by name cannot tell them apart. Only the id
    // and itemRange, which runs from 0 to 3 with it, separate them.
    for (int id = 0; id <= 3; ++id) {
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemName, "Plant");
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemIcon, items[0]->itemIcon);
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemRange, static_cast<float>(id))
            << "grows tree " << id;
    }
    // Here it is the other way round: the description is shared and the key differs. Id 117 reads
    // keys[1], "RandomBoxY".
    const char* keys[] = {"RandomBoxW", "RandomBoxY", "RandomBoxP"};
    for (int id = 116; id <= 118; ++id) {
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemDesc, "RandomBox");
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemName, keys[id - 116]);
    }
}

TEST(ItemCatalogue, EnglishKeepsTheTextsAsWritten) {
    DataScene   scene(0);
    const auto& items = scene.items->items;
    for (int id = 0; id < 135; ++id) {
        // The fixture's English column holds texts such as "N5", so inequality shows that language
        // 0 leaves the catalogue's own words in place and does not copy the table over them.
        EXPECT_NE(items[static_cast<std::size_t>(id)]->itemDesc, testing::FixtureText(1, id, 0)) << id;
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemAct, ItemDatabase::EnglishItemAct(id)) << id;
    }
    // "Grass4" has no blank before its count. English keeps it that way, while the other languages
    // rebuild the text with one.
    EXPECT_EQ(items[50]->itemAct, "Grass4, Wood 4, Stone 6");
    EXPECT_EQ(items[82]->itemAct, "Bone Extract, GreenStone,\nRedStone, YellowStone, Beard");
    EXPECT_EQ(items[93]->itemAct, "Clean Water 1, Bottle");
}

TEST(ItemCatalogue, IdsFromOutsideAreChecked) {
    DataScene scene;
    // Id 134 is the last valid one; the two calls below step just outside either end.
    EXPECT_EQ(scene.items->ItemAt(134)->itemName, "Hammer_Dia");
    EXPECT_THROW((void)scene.items->ItemAt(-1), std::out_of_range);
    EXPECT_THROW((void)scene.items->ItemAt(135), std::out_of_range);
}

TEST(ItemCatalogue, FreshCopyStartsWhole) {
    DataScene scene;
    // The item is copied by value, so wearing it down leaves the catalogue's own item 26
    // untouched.
    Item      worn  = *scene.items->items[26];
    worn.curDur     = 3.0f;
    worn.curHp      = 0.0f;
    // FreshCopy takes the current values from the maxima: curDur goes from 3 back to the
    // durability of 120 and curHp from 0 to hp, while the id stays.
    const Item copy = worn.FreshCopy();
    EXPECT_EQ(copy.curDur, 120.0f);
    EXPECT_EQ(copy.curHp, copy.hp);
    EXPECT_EQ(copy.itemID, 26);

    // A default item stands for "nothing": inventory slots without content are recognised by the
    // same id of -1.
    const Item empty;
    EXPECT_EQ(empty.itemID, -1);
    EXPECT_EQ(empty.itemType, T::None);
    EXPECT_TRUE(empty.itemName.empty());
    EXPECT_FALSE(empty.itemIcon.has_value());
    EXPECT_TRUE(empty.itemModel.empty());
}

// A missing icon stays empty; a missing model falls back to "DroppedItem" with one "no Mesh" line
// per construction.
TEST(ItemCatalogue, IconsAndModelsFollowTheirNames) {
    FixtureManifest manifest;
    // The shipped list is copied into the manifest and edited through the reference, so the erase
    // below changes the manifest and not the shipped list.
    auto&           icons = manifest.images["Item_Icon"] = *engine::Resources::Shipped()->Images("Item_Icon");
    std::erase(icons, "Stone");
    manifest.missingModels.insert("ItemOBJ/Plant");

    // The capture has to exist before the scene, since the "no Mesh" lines are written while the
    // catalogue is being built.
    engine::LogCapture log;
    DataScene          scene(0, testing::FixtureStringTable(), manifest);
    const auto&        items = scene.items->items;
    EXPECT_EQ(log.Count("no Mesh"), 4) << "items 0 to 3";
    EXPECT_EQ(items[0]->itemModel, "DroppedItem");
    EXPECT_EQ(scene.items->itemsMesh[0], engine::Resources::Model("DroppedItem")->mesh);
    EXPECT_FALSE(items[6]->itemIcon.has_value());
    // With "Stone" erased, "Sand" is the fourth name left, so its place counted from 0 is 3.
    EXPECT_EQ(items[7]->itemIcon, (ImageRef{"Item_Icon", "Sand", 3})) << "Plant, PlantApple, Wood, Sand";

    // Each copy of items 0 to 3 looks for its model again and logs again: 4 lines from the
    // catalogue plus 30 copies make 34.
    for (int i = 0; i < 30; ++i) (void)items[static_cast<std::size_t>(i % 4)]->FreshCopy();
    EXPECT_EQ(log.Count("no Mesh"), 34);
}

// Among images of one name the last listed wins (the manifest itself lists a name once).
TEST(ItemCatalogue, TheLastImageOfANameWins) {
    // "Wood" stands at 0 and 2 and "Stone" at 1 and 4, so the later places 2 and 4 are kept.
    const auto places = AssetNames::LastPlaces({"Wood", "Stone", "Wood", "Plant", "Stone"});
    EXPECT_EQ(places.at("Wood"), 2u);
    EXPECT_EQ(places.at("Stone"), 4u);
    EXPECT_EQ(places.at("Plant"), 3u);
}

} // namespace
} // namespace vorrowdun
