/*
 * Checks that the settings store keeps typed values in prefs.json from one run to the next, and
 * copes with damaged files and failing writes. In the fixture tests a value set through Settings()
 * stays in memory until the end of a Tick(), a quit or a Flush() writes it; Restart() then builds
 * a new engine whose store reads the file back. The store reads the file at its first use in a
 * run, not when the engine is built, so a test can put a file in place, restart and still capture
 * what the load logs. The last test runs an engine with no data folder.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Core.h"
#include "engine/storage/DataFolder.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace vorrowdun::engine {
namespace {

using namespace std::string_literals;
using testing::FaultyFileSystem;
using testing::TempFolder;

// No test here depends on the length of a frame, only on a frame coming to its end.
constexpr double kFrame = 0.125;

// An engine whose data folder is a temporary folder, reached through a file system that can be
// made to fail. Restart() is a new run of the game on the same folder.
class SettingsFile : public ::testing::Test {
protected:
    // The members are built before this body runs, so temp_ already exists when the first run is
    // pointed at it.
    SettingsFile() { Restart(); }

    // The old engine is destroyed before the new one is built, so two never exist at once. The
    // fault switches and the data folder are set up again for each run, before the test first
    // touches the store and so before prefs.json is read.
    void Restart() {
        engine_.reset();
        engine_.emplace();
        fault_ = &FaultyFileSystem::Install();
        temp_.UseAsDataFolder();
    }
    Engine&               Game() { return *engine_; }
    // Looks the store up on each call. A reference taken before Restart() belongs to the destroyed
    // engine, so tests ask again afterwards.
    static SettingsStore& Settings() { return GetService<SettingsStore>(); }

    // Declared before engine_ and therefore destroyed after it: the folder outlives the engine
    // that uses it.
    TempFolder            temp_;
    std::optional<Engine> engine_;
    // Not owned by the fixture, and replaced by every Restart().
    FaultyFileSystem*     fault_ = nullptr;
};

TEST_F(SettingsFile, KeysOfAnyCharactersSurviveTheFile) {
    // The s suffix keeps the zero bytes: as plain literals "\0" would become the empty key, which
    // is also in the list, and "a\0b" would become "a". The long literal is split before the 6
    // because a hex escape takes in every hex digit that follows it.
    const std::string keys[] = {
        "Language",
        "\0"s,
        "a\0b"s,
        // an encrypted setting's entry key: control characters and replacement characters
        "\x0F\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x0B\xEF\xBF\xBD"
        "6\xEF\xBF\xBD"
        "qA\xEF\xBF\xBD\xEF\xBF\xBD.\xEF\xBF\xBD\x1B",
        "\x7F\x01\x1F",
        "quote\" back\\ slash/",
        "\xF0\x9F\x98\x80",
        "",
    };
    // Each key gets its own number, "value 0" to "value 7", so two keys that fell together in the
    // file would show up as a wrong value.
    int i = 0;
    for (const std::string& k : keys) Settings().SetString(k, "value " + std::to_string(i++));
    Game().Tick(kFrame);
    Restart();
    i = 0;
    for (const std::string& k : keys) {
        EXPECT_TRUE(Settings().HasKey(k)) << ::testing::PrintToString(k);
        EXPECT_EQ(Settings().GetString(k), "value " + std::to_string(i++)) << ::testing::PrintToString(k);
    }
    EXPECT_FALSE(Settings().HasKey("a")) << "a key with U+0000 is not cut at it";
}

TEST_F(SettingsFile, KindsAreKeptApartAndValuesRoundTrip) {
    // Values that a careless text form would change: 0.1f has no exact binary form, -0.0f can lose
    // its sign, and 16777216 is 2^24, where floats stop holding every whole number.
    const float    floats[] = {0.1f, 3.6f, 1e-7f, -0.0f, 16777216.0f, 341.5f};
    SettingsStore& s        = Settings();
    s.SetInt("BGLevel", 3);
    // The smallest 32-bit int, written as a difference because 2147483648 alone does not fit an
    // int.
    s.SetInt("RecordCoin", -2147483647 - 1);
    s.SetFloat("ScrollPositionX", -120.25f);
    s.SetString("SaveLastLoadTime", "2024-03-05 14:07:09");
    for (int i = 0; i < 6; ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
    s.SetString("Switched", "text");
    s.SetInt("Switched", 7); // a key holds one value of one kind
    Game().Tick(kFrame);

    const std::string file = temp_.Get("prefs.json");
    // The first quote in the file opens the name "ints", so that section comes first; the next two
    // checks fix the order of the others.
    EXPECT_EQ(file.find("\"ints\""), file.find('"')) << file;
    EXPECT_LT(file.find("\"ints\""), file.find("\"floats\""));
    EXPECT_LT(file.find("\"floats\""), file.find("\"strings\""));

    Restart();
    const SettingsStore& back = Settings();
    EXPECT_EQ(back.GetInt("BGLevel"), 3);
    EXPECT_EQ(back.GetInt("RecordCoin"), -2147483647 - 1);
    EXPECT_EQ(back.GetFloat("ScrollPositionX"), -120.25f);
    EXPECT_EQ(back.GetString("SaveLastLoadTime"), "2024-03-05 14:07:09");
    for (int i = 0; i < 6; ++i) {
        // Compared by bits, because == holds between -0.0f and 0.0f and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    EXPECT_EQ(back.GetInt("Switched"), 7);
    // The later SetInt took the key over, so its earlier text is gone and the fallback comes back.
    EXPECT_EQ(back.GetString("Switched", "none"), "none");
    EXPECT_EQ(back.GetFloat("BGLevel", -1.0f), -1.0f) << "an int is not read as a float";
    EXPECT_EQ(back.GetString("BGLevel", "-"), "-");
    EXPECT_EQ(back.GetInt("Missing", 42), 42);
}

TEST_F(SettingsFile, DeletionsReachTheFile) {
    Settings().SetInt("a", 1), Settings().SetFloat("b", 2.0f), Settings().SetString("c", "3");
    // Deleted in the same frame in which it was set, so the file written by the Tick below has no
    // "b" at all.
    Settings().DeleteKey("b");
    EXPECT_FALSE(Settings().HasKey("b"));
    Game().Tick(kFrame);
    Restart();
    EXPECT_TRUE(Settings().HasKey("a"));
    EXPECT_FALSE(Settings().HasKey("b"));
    Settings().DeleteAll();
    EXPECT_FALSE(Settings().HasKey("a"));
    Game().Tick(kFrame);
    Restart();
    EXPECT_FALSE(Settings().HasKey("c"));
    // An empty store still writes its three sections, in the usual order and with a newline at the
    // end.
    EXPECT_EQ(temp_.Get("prefs.json"), "{\n  \"ints\": {},\n  \"floats\": {},\n  \"strings\": {}\n}\n");
}

TEST_F(SettingsFile, OnlyAFrameThatChangedSomethingWrites) {
    Game().Tick(kFrame);
    EXPECT_EQ(fault_->writes, 0);
    Settings().SetInt("OnMusic", 1);
    Settings().SetInt("OnSound", 1);
    EXPECT_FALSE(temp_.Has("prefs.json")) << "not before the end of the frame";
    Game().Tick(kFrame);
    EXPECT_EQ(fault_->writes, 1) << "one write for the frame";
    // Neither setting an equal value, nor deleting a key that is not there, nor reading counts as
    // a change, so the frame and the quit that follow leave the count at 1.
    Settings().SetInt("OnMusic", 1); // the same value again
    Settings().DeleteKey("NeverSet");
    (void)Settings().GetInt("OnMusic");
    Game().Tick(kFrame);
    Game().SendApplicationQuit();
    EXPECT_EQ(fault_->writes, 1);
    EXPECT_FALSE(Settings().HasUnsavedChanges());
}

TEST_F(SettingsFile, QuitStoresWhatTheQuitHooksWrite) {
    // Sets its value inside the quit hook, after the last frame has ended. Only a write that comes
    // after the hooks can carry the 42 into the next run.
    struct SavesAtQuit : Component {
        void OnApplicationQuit() override { GetService<SettingsStore>().SetInt("FreeTime", 42); }
    };
    CreateObject("wheel").AddComponent<SavesAtQuit>();
    Game().Tick(kFrame);
    Game().SendApplicationQuit();
    Restart();
    EXPECT_EQ(Settings().GetInt("FreeTime"), 42);
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFileAndIsTriedAgain) {
    Settings().SetInt("LoadLevel", 1);
    Game().Tick(kFrame);
    const std::string before = temp_.Get("prefs.json");

    // The first pass fails the write with value 2, the second lets the write through and fails the
    // rename with value 3. In both, prefs.json must still hold the 1 from before and no temporary
    // file may stay behind.
    for (const bool writeFails : {true, false}) {
        fault_->failWrites  = writeFails;
        fault_->failRenames = !writeFails;
        LogCapture log;
        Settings().SetInt("LoadLevel", writeFails ? 2 : 3);
        EXPECT_FALSE(Settings().Flush()) << "the failure is reported";
        EXPECT_TRUE(log.Contains("[error] settings: could not write prefs.json")) << log.Lines().size();
        EXPECT_TRUE(Settings().HasUnsavedChanges());
        EXPECT_EQ(temp_.Get("prefs.json"), before);
        EXPECT_FALSE(temp_.Has("prefs.json.tmp"));
        EXPECT_EQ(Settings().GetInt("LoadLevel"), writeFails ? 2 : 3) << "the value stays in memory";
    }

    // While the disk fails, frames without changes leave it alone; quit tries again.
    const int writes = fault_->writes;
    {
        LogCapture quiet;
        Game().Tick(kFrame);
        Game().Tick(kFrame);
    }
    EXPECT_EQ(fault_->writes, writes);
    fault_->failRenames = false;
    Game().SendApplicationQuit();
    EXPECT_FALSE(Settings().HasUnsavedChanges());
    Restart();
    EXPECT_EQ(Settings().GetInt("LoadLevel"), 3);
}

// A file that is not a settings file at all is moved aside, each under the next number.
TEST_F(SettingsFile, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string broken[] = {
        R"({"ints":{"Language":2},"floats":{)",                                   // cut off
        "not json at all",                                                        //
        R"([1,2,3])",                                                             // not an object
        "{\"strings\":{\"a\":\"\xff\"}}",                                         // not UTF-8
        "{\"ints\":" + std::string(64, '[') + std::string(64, ']') + "}",         // 65 levels: one too deep
        "{\"ints\":" + std::string(100000, '[') + std::string(100000, ']') + "}", // far too deep
    };
    std::vector<std::string> asides;
    for (const std::string& text : broken) {
        // The last text is over 200,000 characters long, so failure messages show only its first
        // 40.
        const std::string shown = text.substr(0, 40);
        temp_.Put("prefs.json", text);
        Restart();
        LogCapture log;
        // The cut-off text does contain "Language", so this also shows that nothing is taken from
        // a file that fails to parse.
        EXPECT_FALSE(Settings().HasKey("Language")) << shown;
        // The size is read before the new name is added: the first file becomes prefs.json.bad,
        // the second prefs.json.bad.1 and the sixth prefs.json.bad.5.
        asides.push_back(asides.empty() ? "prefs.json.bad"
                                        : "prefs.json.bad." + std::to_string(asides.size()));
        EXPECT_TRUE(log.Contains("kept as " + asides.back())) << shown;
        EXPECT_FALSE(temp_.Has("prefs.json")) << shown;
        Settings().SetInt("Language", 1);
        Game().Tick(kFrame);
        Restart();
        EXPECT_EQ(Settings().GetInt("Language"), 1);
    }
    // Checked after all rounds, so a later file that overwrote an earlier one would be noticed.
    for (std::size_t i = 0; i < asides.size(); ++i) EXPECT_EQ(temp_.Get(asides[i]), broken[i]) << asides[i];
}

// One entry that does not fit costs that entry only: the rest is read, the file as it was is kept
// aside, and the file is written again without it at the end of the first frame.
TEST_F(SettingsFile, AnEntryThatDoesNotFitIsDroppedAndTheRestKept) {
    // The first three log texts stop before the closing parenthesis, since )" ends a raw string;
    // Contains() needs only a part of the message. 2147483648 is one more than the largest 32-bit
    // int.
    const struct {
        const char* file;
        const char* dropped; // in the log
    } cases[] = {
        {R"({"ints":{"Language":"two","Coin":5},"strings":{"Name":"x"}})",
         R"(ints "Language" (expected a whole number)"},
        {R"({"ints":{"Language":2147483648,"Coin":5},"strings":{"Name":"x"}})",
         R"(ints "Language" (expected a whole number within 32 bits)"},
        {R"({"ints":{"Coin":5},"floats":{"Language":[]},"strings":{"Name":"x"}})",
         R"(floats "Language" (expected a number)"},
        {R"({"ints":{"Coin":5},"floats":[],"strings":{"Name":"x"}})", R"(section "floats" (not an object))"},
        {R"({"ints":{"Coin":5,"Name":1},"strings":{"Name":"x"}})",
         R"(strings "Name" (the key holds a value of another kind))"},
    };
    for (const auto& c : cases) {
        temp_.Put("prefs.json", c.file);
        Restart();
        LogCapture log;
        EXPECT_EQ(Settings().GetInt("Coin"), 5) << c.file;
        // Asks only for the key, because in the last case "Name" survives as the int 1 and its
        // string is the entry dropped.
        EXPECT_TRUE(Settings().HasKey("Name")) << c.file;
        EXPECT_TRUE(log.Contains("has 1 entries that do not fit, dropped: " + std::string(c.dropped)))
            << c.file;
        EXPECT_TRUE(log.Contains("the file is kept as prefs.json.bad")) << c.file;
        EXPECT_EQ(temp_.Get("prefs.json.bad"), c.file) << "kept aside as it was";
        // The test sets nothing here: dropping an entry during the load is itself a change to be
        // written.
        Game().Tick(kFrame);
        Restart();
        EXPECT_EQ(Settings().GetInt("Coin"), 5) << c.file;
        // Had the first frame not rewritten the file, this second load would have dropped the
        // entry again and kept another copy.
        EXPECT_FALSE(temp_.Has("prefs.json.bad.1"))
            << "the file written back is whole: " << temp_.Get("prefs.json");
        // Frees the unnumbered name, which the next case expects to be used again.
        std::filesystem::remove(temp_.Path() / "prefs.json.bad");
    }
}

// Twenty broken files are kept; the next replaces the oldest, and settings are still saved.
TEST_F(SettingsFile, BeyondTwentyKeptFilesTheOldestIsReplaced) {
    // Round i is kept under number i, round 0 without one. After round 19 there are twenty files;
    // round 20 pushes out prefs.json.bad and round 21 prefs.json.bad.1, which leaves numbers 2 to
    // 21.
    for (int i = 0; i < 22; ++i) {
        temp_.Put("prefs.json", "broken " + std::to_string(i));
        Restart();
        LogCapture log;
        Settings().SetInt("Round", i);
        Game().Tick(kFrame);
        EXPECT_EQ(log.Contains("in place of the oldest kept file"), i >= 20) << i;
    }
    EXPECT_FALSE(temp_.Has("prefs.json.bad"));
    EXPECT_FALSE(temp_.Has("prefs.json.bad.1"));
    EXPECT_EQ(temp_.Get("prefs.json.bad.2"), "broken 2");
    EXPECT_EQ(temp_.Get("prefs.json.bad.21"), "broken 21");
    Restart();
    EXPECT_EQ(Settings().GetInt("Round"), 21);
}

TEST_F(SettingsFile, AFileWithSomeSectionsMissingIsRead) {
    temp_.Put("prefs.json", R"({"strings":{"Name":"x"},"later":{"a":1}})");
    Restart();
    EXPECT_EQ(Settings().GetString("Name"), "x");
    // Absent sections and an unknown one are no damage, so the file is not set aside.
    EXPECT_FALSE(temp_.Has("prefs.json.bad"));
}

TEST(Settings, WithoutADataFolderTheyLiveInMemoryAndSaySo) {
    Engine     engine;
    LogCapture log;
    GetService<SettingsStore>().SetInt("Language", 2);
    engine.Tick(kFrame);
    GetService<SettingsStore>().SetInt("Language", 3);
    engine.Tick(kFrame);
    EXPECT_EQ(GetService<SettingsStore>().GetInt("Language"), 3);
    EXPECT_FALSE(GetService<SettingsStore>().Flush());
    // Two frames with changes and a failed Flush() give one message between them, not one each.
    EXPECT_EQ(log.Count("kept in memory only"), 1);
}

} // namespace
} // namespace vorrowdun::engine
