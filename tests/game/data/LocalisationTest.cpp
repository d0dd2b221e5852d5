/*
 * Checks how the catalogue's English texts are replaced by those of the chosen language. Item
 * names come straight from the name rows, while materials texts are taken apart, translated name
 * by name and joined again with their counts and separators. Recipes point at the catalogue's own
 * items and so show the same texts; repair rows carry a text of their own. The last test runs the
 * game's real string table through every language.
 */
#include "game/data/BlueprintDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/Language.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::DataScene;
using testing::FixtureText;

// In the fixture every text names its row: item names "ko.N5", interface rows "ko.U95".
TEST(ItemLocalisation, NamesComeFromTheItemNameRows) {
    DataScene   scene(1);
    const auto& items = scene.items->items;
    for (int id = 0; id < 135; ++id)
        EXPECT_EQ(items[static_cast<std::size_t>(id)]->itemDesc, FixtureText(1, id, 1)) << id;
}

TEST(ItemLocalisation, MaterialsTextsKeepTheirCountsAndSeparators) {
    DataScene scene(1);
    struct Case {
        int         id;
        std::string itemAct;
    };
    // Item 82 reads "Bone Extract, GreenStone,\nRedStone, YellowStone, Beard" in English. The
    // first four names are items 111, 13, 14 and 15, the last is interface row 95, and the line
    // break after the second comma survives. "Clean Water" is interface row 96. An empty text, as
    // for item 5, stays empty.
    const Case cases[] = {
        {50, "ko.N99 4, ko.N5 4, ko.N6 6"}, // "Grass4" gains its blank
        {17, "ko.N16, ko.N105 2, ko.N10 5"},
        {44, "ko.N9 4, ko.N10"}, // a count of 1 left out stays out
        {82, "ko.N111, ko.N13,\nko.N14, ko.N15, ko.U95"},
        {93, "ko.U96 1, ko.N91"}, // a count of 1 written stays written
        {96, "ko.U96 2, ko.N94"},
        {112, "ko.N13, ko.N14, ko.N15"},
        {111, "ko.N106 30, ko.N89 10"},
        {134, "ko.N133, ko.N9 4, ko.N12 5"},
        {43, "ko.N42, ko.N5 2, ko.N12 3"},
        {109, "ko.N99 2, ko.N102"},
        {5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scene.items->items[static_cast<std::size_t>(c.id)]->itemAct, c.itemAct) << c.id;
}

TEST(ItemLocalisation, RepairTextsWriteEveryCount) {
    DataScene scene(1);
    struct Case {
        std::size_t position;
        std::string itemAct;
    };
    // The number is the position in the repair table, not an item id: position 0 repairs item 16
    // and position 30 item 134. At position 28 the count of 1 is written out, where an item's text
    // may omit it.
    const Case cases[] = {
        {0, "ko.N105 2, ko.N9 5"}, {9, "ko.N6 6"}, {28, "ko.N9 3, ko.N10 1"}, {29, "ko.N5 3, ko.N9 2"},
        {30, "ko.N9 3, ko.N12 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scene.blueprints->repairPrints.at(c.position).itemAct, c.itemAct) << c.position;
}

// Traditional Chinese reads the Simplified texts; an index outside 1..10 runs the replacement
// and reads English.
TEST(ItemLocalisation, LanguageIndexPicksTheColumn) {
    struct Case {
        int         language;
        std::string prefix;
    };
    // English fixture texts have no prefix, so indexes 11 and -1 must give "N17" and "N16, N105 2,
    // N10 5". Those are not the catalogue's own words, which shows that the replacement ran,
    // unlike with index 0.
    const Case cases[] = {{4, "zh."}, {3, "zh."}, {10, "fr."}, {11, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DataScene         scene(c.language);
        const std::string p = c.prefix;
        EXPECT_EQ(scene.items->items[17]->itemDesc, p + "N17");
        EXPECT_EQ(scene.items->items[17]->itemAct, p + "N16, " + p + "N105 2, " + p + "N10 5");
        EXPECT_EQ(scene.items->items[93]->itemAct, p + "U96 1, " + p + "N91");
        EXPECT_EQ(scene.blueprints->repairPrints[0].itemAct, p + "N105 2, " + p + "N9 5");
    }
}

TEST(ItemLocalisation, RecipesShowTheLocalisedCatalogueItem) {
    DataScene        scene(2);
    const Blueprint* recipe = scene.blueprints->FindBlueprint(17);
    ASSERT_NE(recipe, nullptr);
    // The pointers are compared, not the contents. A recipe holding its own copy could keep the
    // English texts when the catalogue's item is translated.
    EXPECT_EQ(recipe->finalItem.get(), scene.items->items[17].get());
    EXPECT_EQ(recipe->finalItem->itemDesc, "ja.N17");
    EXPECT_EQ(recipe->finalItem->itemAct, "ja.N16, ja.N105 2, ja.N10 5");
}

// The game's own string table names every item as the catalogue does in English, and reads in
// every language.
TEST(ItemLocalisation, TheGamesStringTableFitsTheCatalogue) {
    // The file is read once and the table is shared by all eleven scenes below.
    const auto table =
        std::make_shared<const GlobalLanguage>(GlobalLanguage::LoadFile(Language::DefaultStringTableFile()));
    {
        // The inner block ends the English scene before the loop builds the next one.
        DataScene english(0, table);
        for (int id = 0; id < 135; ++id)
            EXPECT_EQ(table->Text(1, id, 0), english.items->items[static_cast<std::size_t>(id)]->itemDesc)
                << id;
    }
    // Item 82 is the one whose text holds "Beard", a material that is not an item. If the English
    // word is still there, the interface row was not applied for that language.
    for (int language = 1; language < 11; ++language) {
        DataScene scene(language, table);
        EXPECT_EQ(scene.items->items[82]->itemAct.find("Beard"), std::string::npos) << language;
    }
}

} // namespace
} // namespace vorrowdun
