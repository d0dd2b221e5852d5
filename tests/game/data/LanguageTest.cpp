/*
 * Follows the string table from its JSON text to the lookups the game makes. GlobalLanguage parses
 * and validates the text, a row picks the column for a language index, and the Language component
 * reads a file when its scene loads and offers the result through a static lookup. The holder
 * tests need a live Engine first, then a registered scene, then the load. A table that cannot be
 * read ends in an error line and a quit request, and later lookups throw.
 */
#include "game/data/Language.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/data/GlobalLanguage.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vorrowdun {
namespace {

using testing::FixtureStringTableJson;

TEST(StringTable, ReturnStringPicksTheLanguageColumn) {
    // The eleven texts stand in column order, so the index equals the column for all but one case:
    // index 4 would be "tw" but is served "zh". Indexes below 0 or above 10 give English.
    const GlobalLanguage::Param       row{"en", "ko", "ja", "zh", "tw", "pt", "ru", "tr", "es", "th", "fr"};
    const std::pair<int, const char*> cases[] = {
        {-1, "en"}, {0, "en"}, {1, "ko"}, {2, "ja"}, {3, "zh"},  {4, "zh"},  {5, "pt"},
        {6, "ru"},  {7, "tr"}, {8, "es"}, {9, "th"}, {10, "fr"}, {11, "en"}, {1000, "en"},
    };
    for (const auto& [index, text] : cases) EXPECT_EQ(row.ReturnString(index), text) << index;

    // An empty column is returned as it is, without falling back to English. Index 4 yields the
    // empty Simplified text although the Traditional one is filled.
    const GlobalLanguage::Param sparse{"en", "", "", "", "tw", "", "", "", "", "", ""};
    EXPECT_EQ(sparse.ReturnString(1), "") << "an empty text stays empty";
    EXPECT_EQ(sparse.ReturnString(4), "") << "Traditional Chinese is never served";
}

TEST(StringTable, ReadsTheFileFormat) {
    const GlobalLanguage table = GlobalLanguage::FromJson(FixtureStringTableJson());
    // Sheet 0 holds the interface texts and sheet 1 the item names. The count is asserted because
    // both are indexed below.
    ASSERT_EQ(table.sheets.size(), 2u);
    EXPECT_EQ(table.sheets[0].name, "UITextSheet");
    EXPECT_EQ(table.sheets[0].list.size(), 97u);
    EXPECT_EQ(table.sheets[1].list.size(), 135u);
    // Fixture texts name their own place: a language prefix, then N for an item row or U for an
    // interface row, then the row number. A swapped column or row therefore shows up in the text
    // itself.
    const GlobalLanguage::Param& wood = table.sheets[1].list[5];
    EXPECT_EQ(wood.English, "N5");
    EXPECT_EQ(wood.Korean, "ko.N5");
    EXPECT_EQ(wood.ChineseTraditional, "tw.N5");
    EXPECT_EQ(wood.French, "fr.N5");
    // The arguments are sheet, row and language, in that order.
    EXPECT_EQ(table.Text(0, 95, 9), "th.U95");
    // Unlike a language index, a bad row or sheet has no fallback. One past the last row, one past
    // the last sheet and a negative row all throw.
    EXPECT_THROW((void)table.Text(1, 135, 0), std::out_of_range);
    EXPECT_THROW((void)table.Text(2, 0, 0), std::out_of_range);
    EXPECT_THROW((void)table.Text(0, -1, 0), std::out_of_range);
}

TEST(StringTable, RefusesFilesTheGameCannotRead) {
    // The valid document is parsed anew for each edit, so every case below breaks one thing only
    // and the edits do not add up.
    auto edited = [](auto&& edit) {
        auto doc = nlohmann::json::parse(FixtureStringTableJson());
        edit(doc);
        return doc.dump();
    };
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Each message must name the place that is wrong. Setting the label of row 7 to 8, for
    // example, has to be reported as sheet 1 row 7, the position in the list and not the label.
    const Case cases[] = {
        {"not JSON", "{\"sheets\": [", "not readable JSON"},
        {"sheet 0 short", FixtureStringTableJson(96, 135), "sheet 0 has 96 rows"},
        {"sheet 1 short", FixtureStringTableJson(97, 134), "sheet 1 has 134 rows"},
        {"one sheet", edited([](auto& d) { d["sheets"].erase(1); }), "sheet 1 is missing"},
        {"no languages", edited([](auto& d) { d.erase("languages"); }), "\"languages\""},
        {"languages swapped", edited([](auto& d) { std::swap(d["languages"][3], d["languages"][4]); }),
         "language 3 must be \"Simplified Chinese\""},
        {"row out of order", edited([](auto& d) { d["sheets"][1]["rows"][7]["row"] = 8; }), "sheet 1 row 7"},
        {"ten texts", edited([](auto& d) { d["sheets"][0]["rows"][3]["texts"].erase(10); }), "sheet 0 row 3"},
        {"a text not a string", edited([](auto& d) { d["sheets"][1]["rows"][0]["texts"][2] = 5; }),
         "sheet 1 row 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only std::runtime_error is caught. The JSON library's own exceptions do not derive from
        // it, so the reader has to translate them; one that slipped through would fail the test.
        try {
            (void)GlobalLanguage::FromJson(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// googletest builds a new fixture object for each test, so each starts with its own temporary
// folder.
class LanguageHolder : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        folder_.Put("strings.json", text);
        return folder_.Path() / "strings.json";
    }

    // A scene whose only object holds the string table read from `file`.
    static void HolderScene(int index, std::filesystem::path file) {
        // The lambda runs at load time, after this function has returned, so it keeps its own copy
        // of the path. The path is set once AddComponent has returned, which means the holder must
        // not read the file while it is being added.
        engine::RegisterScene(index, "Splash", [file] {
            engine::CreateObject("Language").AddComponent<Language>().stringTableFile = file;
        });
    }

    testing::TempFolder folder_;
};

TEST_F(LanguageHolder, ReadsTheTableAtCreation) {
    engine::Engine engine;
    HolderScene(0, Write(FixtureStringTableJson()));
    // The load happens within this call, so the table can be queried on the next line without a
    // tick.
    engine::LoadSceneNow(0);
    EXPECT_EQ(Language::Table().Text(1, 99, 8), "es.N99");
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(LanguageHolder, ABadTableStopsTheGameAtStart) {
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"short", FixtureStringTableJson(97, 100)},
        {"unreadable", "not json"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // A new engine for each case keeps a quit request or a holder from the previous case out
        // of this one.
        engine::Engine     engine;
        engine::LogCapture log;
        // The "missing" case writes nothing and points at a file that does not exist; the empty
        // text in its row is not used.
        const auto file = std::string(what) == "missing" ? folder_.Path() / "absent.json" : Write(text);
        HolderScene(0, file);
        engine::LoadSceneNow(0);
        EXPECT_TRUE(engine.QuitRequested());
        ASSERT_EQ(log.Count("[error]"), 1);
        EXPECT_TRUE(log.Contains("string table")) << log.Lines().front();
        // Quitting is only requested, so code may still ask for a text afterwards. It then gets an
        // exception it can handle.
        EXPECT_THROW((void)Language::Table(), std::logic_error) << "later lookups fail without a crash";
    }
}

// The holder of the first scene stays the one every lookup reaches; a holder in a later scene
// lives on beside it.
TEST_F(LanguageHolder, ASecondHolderNeverReplacesTheFirst) {
    engine::Engine engine;
    const auto     file = Write(FixtureStringTableJson());
    HolderScene(0, file);
    HolderScene(1, file);
    engine::LoadSceneNow(0);
    // The reference is copied before the second scene loads, so the comparisons below are against
    // the original holder and not against whatever the static points to by then.
    const engine::Ref<Language> first = Language::instance;
    ASSERT_TRUE(first);
    engine::LoadSceneNow(1);
    EXPECT_EQ(Language::instance, first);
    const auto holders = engine::FindComponents<Language>();
    EXPECT_EQ(holders.size(), 2u);
    engine::LoadSceneNow(1);
    EXPECT_EQ(Language::instance, first);
    // One holder comes from scene 0 and one from each of the two loads of scene 1. None is
    // destroyed by a load, yet the static still points to the first.
    EXPECT_EQ(engine::FindComponents<Language>().size(), 3u) << "both kept across the loads";
}

TEST(LanguageDefaults, TheGameReadsTheAssetsStringTable) {
    const auto file = Language::DefaultStringTableFile();
    // Only the last two parts of the path are checked, so the test does not depend on where the
    // assets folder lies.
    EXPECT_EQ(file.filename(), "strings.json");
    EXPECT_EQ(file.parent_path().filename(), "text");
    EXPECT_THROW((void)Language::Table(), std::logic_error) << "no holder, no engine";
}

} // namespace
} // namespace vorrowdun
