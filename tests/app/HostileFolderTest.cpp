// The built program on data folders prepared to break it: each leaves every file it has no
// business with byte for byte as it was, and changes in prefs.json only what a launch writes.
// Then two programs on one folder, the second refused before it touches anything.
#include "engine/storage/JsonRecord.h"
#include "game/core/save/SaveData.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SecretPrefsEntry.h"
#include "game/core/save/SlotSaveFile.h"
#include "support/BuiltProgram.h"
#include "support/TempFolder.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <thread>

namespace vorrowdun {
namespace {

namespace fs = std::filesystem;
using Clock  = std::chrono::steady_clock;

// The test encrypts and decrypts with these keys, and Config hands the same ones to the program.
// If the two sides differ, the prepared slots and settings cannot be read.
constexpr const char* kSlotKey     = "HostileSlotKey0123456";
constexpr const char* kSettingsKey = "HostileSettingsKey012";
// Two seconds before Winter's first morning: the run saves at once, before the night's zombies,
// released at load, can reach the idle player.
constexpr float kBeforeMorning = 328.0f;

// The program built beside this test, headless on the data folder.
testing::BuiltProgram Program(const fs::path& data, std::vector<std::string> args, const fs::path& logs) {
    // The logs go to a folder of their own, because files of captured output inside the data
    // folder would show up in the snapshots as new ones.
    args.insert(args.begin(), {"--headless", "--data-dir", data.string()});
    return testing::BuiltProgram(testing::BuiltProgram::Game(), std::move(args), logs);
}

// Waits until a program holds the folder's lock.
bool AwaitLock(const fs::path& folder) {
    // The pause is the loop's step, so it also follows a continue. After 30 s without a held lock
    // the answer is false.
    for (const auto end = Clock::now() + std::chrono::seconds(30); Clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        // Opened without O_CREAT, so the probe never makes the lock file itself. A missing file
        // just means the program has not come that far.
        const int fd = ::open((folder / "vorrowdun.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // With LOCK_NB the call fails at once when another process holds the lock. If it succeeds,
        // the probe has taken the lock itself, and closing the descriptor gives it back before the
        // next try.
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        if (held) return true;
    }
    return false;
}

// Every entry of a data folder: a file by its bytes, a link by where it points.
using Snapshot = std::map<std::string, std::string>;

// Only the top level is read, and subfolders are left out of the snapshot.
Snapshot Take(const fs::path& folder) {
    Snapshot shot;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Links are tested first because is_regular_file follows them: a link to a slot would
        // otherwise be recorded as a copy of that slot's bytes.
        if (entry.is_symlink()) {
            shot[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream      in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            shot[name] = text.str();
        }
    }
    return shot;
}

// The entries of a prefs.json text by section and key; none when it is not one.
std::optional<std::map<std::string, engine::ParsedJson>> Entries(const std::string& text) {
    // Text that does not parse gives nullopt, while an empty object gives an empty map, so callers
    // can tell broken settings from bare ones.
    const std::optional<engine::ParsedJson> json = engine::ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    // Section and key are joined by a space: {"ints":{"RecordCoin":5000}} becomes "ints
    // RecordCoin" with the value 5000. A section that is not an object adds nothing.
    std::map<std::string, engine::ParsedJson> entries;
    for (const auto& [section, values] : json->items())
        if (values.is_object())
            for (const auto& [key, value] : values.items()) entries[section + " " + key] = value;
    return entries;
}

// What a launch and a run write to the settings, by entry key.
std::set<std::string> WrittenByARun() {
    std::set<std::string> keys = {"ActorIndex", "BGLevel",   "FirstLobby",
                                  "Language",   "LoadLevel", "ShowGaugeText"};
    // Encrypted entries are stored under the name KeyOf makes, not the plain one, so the ten names
    // from LevelDay0 to LevelTime4 are converted before they are compared.
    for (int level = 0; level < 5; ++level)
        for (const char* name : {"LevelDay", "LevelTime"})
            keys.insert(SecretPrefsEntry::KeyOf(name + std::to_string(level)));
    return keys;
}

std::string Slot(const SaveData& record) {
    return SlotSaveFile::Format(record, SecretCipher(kSlotKey));
}

// All needs are full, so a continued run is not cut short by hunger or cold. Fields not set here
// keep the defaults of SaveData.
SaveData SavedRun(int level, float time, int day) {
    SaveData record;
    record.saved      = true;
    record.levelIndex = level;
    record.time       = time;
    record.dayCount   = day;
    record.hp = record.hunger = record.heat = record.water = 150.0f;
    return record;
}

// Only the settings key can be changed. The slot key stays the same, so slots made by Slot remain
// readable in each case that keeps this config.
std::string Config(const char* settingsKey = kSettingsKey) {
    return engine::DumpJson(engine::Json{{"slotFileKey", kSlotKey}, {"settingsKey", settingsKey}});
}

std::string Prefs(const engine::Json& ints, const engine::Json& strings = engine::Json::object()) {
    return engine::DumpJson(
        engine::Json{{"ints", ints}, {"floats", engine::Json::object()}, {"strings", strings}});
}

// Gives only the encrypted value. The entry's key has to come from KeyOf with the same name, as
// the cases below pair them.
std::string Secret(const char* name, const char* value) {
    return SecretPrefsEntry::Make(name, value, SecretCipher(kSettingsKey)).value;
}

// One prepared folder and what the program may do to it. A file named in mayChange may be altered,
// removed or newly made; an entry in dropped must be gone afterwards. The check gets both
// snapshots and the finished program, and is for what the common checks cannot see.
struct Hostile {
    const char*                                     name;
    std::function<void(const testing::TempFolder&)> prepare;
    std::vector<std::string>                        args;
    std::set<std::string>                           mayChange; // besides prefs.json
    std::set<std::string>                           dropped;   // prefs.json entries that go
    std::function<void(const Snapshot& before, const Snapshot& after, const testing::BuiltProgram&)> check;
};

// A file of the snapshot; empty when it is not there.
std::string In(const Snapshot& shot, const std::string& name) {
    // A missing file and an empty one look alike here, so where the difference matters callers ask
    // the snapshot itself.
    const auto it = shot.find(name);
    return it == shot.end() ? std::string() : it->second;
}

// The result of the parse is ignored and a missing slot gives a fresh record, so a caller learns
// of a failure only through the fields it compares.
SaveData SlotIn(const Snapshot& shot, const std::string& name) {
    SaveData   record;
    const auto it = shot.find(name);
    if (it != shot.end()) (void)SlotSaveFile::Parse(it->second, SecretCipher(kSlotKey), record);
    return record;
}

TEST(HostileFolder, EachFileLeavesTheOthersWholeAndTheProgramRunning) {
    const Hostile cases[] = {
        {"links planted at the old fixed temporary names",
         [](const testing::TempFolder& d) {
             d.Put("VDSave0.txt", Slot(SavedRun(0, 500.0f, 2)));
             d.Put("VDSave1.txt", Slot(SavedRun(1, 900.0f, 3)));
             // A program that opened this fixed name for writing would follow the link and
             // overwrite slot 0, or slot 1 through the next one. Neither slot is in mayChange, so
             // the common check would find the damage. The run saves both slot 2 and its settings,
             // so both names are put to the test.
             fs::create_symlink("VDSave0.txt", d.Path() / "VDSave2.txt.tmp");
             fs::create_symlink("VDSave1.txt", d.Path() / "prefs.json.tmp");
             d.Put("VDSave2.txt", Slot(SavedRun(2, kBeforeMorning, 1)));
         },
         {"--level", "2", "--continue", "--seconds", "12"},
         {"VDSave2.txt", "VDSave2.txt.tmp", "prefs.json.tmp"},
         {},
         [](const Snapshot&, const Snapshot& after, const testing::BuiltProgram& run) {
             EXPECT_NE(run.Out().find("run saved: day 2, slot 2"), std::string::npos) << run.Out();
             EXPECT_EQ(SlotIn(after, "VDSave2.txt").dayCount, 2);
             EXPECT_FALSE(after.contains("VDSave2.txt.tmp")) << "the leftovers are gone";
             EXPECT_FALSE(after.contains("prefs.json.tmp"));
         }},
        {"a second unreadable prefs.json",
         [](const testing::TempFolder& d) {
             // The usual name for a broken file is already taken. It is not in mayChange, so the
             // second broken file must go to ".bad.1" and leave the first alone.
             d.Put("prefs.json.bad", "the first broken file");
             d.Put("prefs.json", "the second broken file");
         },
         {"--frames", "8"},
         {"prefs.json.bad.1"},
         {},
         [](const Snapshot&, const Snapshot& after, const testing::BuiltProgram&) {
             EXPECT_EQ(In(after, "prefs.json.bad.1"), "the second broken file");
             EXPECT_TRUE(Entries(In(after, "prefs.json"))) << "settings are saved again";
         }},
        {"one entry of the wrong type in prefs.json",
         [](const testing::TempFolder& d) {
             // OnMusic holds text among the integers. Only that entry may go: the coins and the
             // encrypted Ruby beside it must come through unchanged.
             d.Put("prefs.json",
                   Prefs({{"OnMusic", "loud"}, {"RecordCoin", 5000}, {"IntroScene", 1}},
                         {{SecretPrefsEntry::KeyOf("RubyAmount"), Secret("RubyAmount", "77")}}));
         },
         {"--frames", "8"},
         {"prefs.json.bad"},
         {"ints OnMusic"},
         [](const Snapshot& before, const Snapshot& after, const testing::BuiltProgram& run) {
             EXPECT_NE(run.Err().find("dropped: ints \"OnMusic\""), std::string::npos) << run.Err();
             EXPECT_EQ(In(after, "prefs.json.bad"), In(before, "prefs.json")) << "kept as it was";
         }},
        {"encrypted entries of another settings key",
         [](const testing::TempFolder& d) {
             // The entries below are encrypted with kSettingsKey, so the program cannot decrypt
             // them with this key. The slot key is unchanged, and the run can still continue and
             // save.
             d.Put("config.json", Config("AnotherSettingsKey345"));
             d.Put("prefs.json",
                   Prefs({{"RecordCoin", 5000}},
                         {{SecretPrefsEntry::KeyOf("LevelDay2"), Secret("LevelDay2", "40")},
                          {SecretPrefsEntry::KeyOf("RubyAmount"), Secret("RubyAmount", "77")}}));
             d.Put("VDSave2.txt", Slot(SavedRun(2, kBeforeMorning, 1)));
         },
         {"--level", "2", "--continue", "--seconds", "12"},
         {"VDSave2.txt", "prefs.json.bad"},
         {},
         [](const Snapshot&, const Snapshot& after, const testing::BuiltProgram& run) {
             EXPECT_NE(run.Out().find("run saved: day 2, slot 2"), std::string::npos);
             // The run may write its own LevelDay2, so the old value is looked for in the copy set
             // aside. RubyAmount is not among the entries a run writes, so the common check
             // expects it untouched in prefs.json itself.
             const auto kept = Entries(In(after, "prefs.json.bad"));
             ASSERT_TRUE(kept);
             EXPECT_EQ(kept->at("strings " + SecretPrefsEntry::KeyOf("LevelDay2")),
                       Secret("LevelDay2", "40"));
         }},
        {"a config.json nested 100,000 levels deep",
         [](const testing::TempFolder& d) {
             d.Put("VDSave0.txt", Slot(SavedRun(0, 500.0f, 2)));
             // A parser that calls itself for each level could use up its stack on this. The
             // program has to stop at its limit, report it and still end with status 0, with
             // config.json and the slots left as they are.
             d.Put("config.json", std::string(100000, '[') + std::string(100000, ']'));
         },
         {"--frames", "8"},
         {},
         {},
         [](const Snapshot&, const Snapshot&, const testing::BuiltProgram& run) {
             EXPECT_NE(run.Err().find("config.json is not a JSON object (nested deeper than 64 levels)"),
                       std::string::npos)
                 << run.Err();
         }},
        {"100,000 keys in prefs.json and 40,000 in config.json",
         [](const testing::TempFolder& d) {
             engine::ParsedJson ints   = engine::ParsedJson::object(),
                                config = engine::ParsedJson::parse(Config());
             // 7919 shares no factor with 100,000 or 40,000, so each number gives a different key,
             // in scattered order: 1 gives Key7919 and 13 gives Key2947. The time limit below
             // catches work that grows with the square of the count.
             for (int i = 0; i < 100000; ++i) ints["Key" + std::to_string(i * 7919 % 100000)] = i;
             for (int i = 0; i < 40000; ++i) config["key" + std::to_string(i * 7919 % 40000)] = i;
             d.Put("prefs.json", engine::DumpJson(engine::ParsedJson{{"ints", ints}}));
             d.Put("config.json", engine::DumpJson(config));
         },
         {"--frames", "8"},
         {},
         {},
         [](const Snapshot&, const Snapshot& after, const testing::BuiltProgram&) {
             EXPECT_EQ(Entries(In(after, "prefs.json"))->count("ints Key99999"), 1u) << "each key kept";
         }},
        {"a slot with a negative time",
         [](const testing::TempFolder& d) { d.Put("VDSave4.txt", Slot(SavedRun(4, -51.0f, 2))); },
         {"--level", "4", "--continue", "--frames", "40"},
         {},
         {},
         [](const Snapshot&, const Snapshot&, const testing::BuiltProgram& run) {
             // The slot is well formed and encrypted with the right key; only its time is out of
             // range. It counts as no saved run, yet the file must stay, since VDSave4.txt is not
             // in mayChange.
             EXPECT_NE(run.Out().find("no saved run on level 4 (Easy): a new run starts"), std::string::npos)
                 << run.Out();
         }},
        {"a slot saved near day 1,000",
         [](const testing::TempFolder& d) { d.Put("VDSave4.txt", Slot(SavedRun(4, 338978.0f, 997))); },
         {"--level", "4", "--continue", "--dt", "0.015625", "--seconds", "8"},
         {"VDSave4.txt"},
         {},
         [](const Snapshot&, const Snapshot& after, const testing::BuiltProgram& run) {
             EXPECT_NE(run.Out().find("morning of day 998"), std::string::npos) << run.Out();
             EXPECT_NE(run.Out().find("run saved: day 998, slot 4"), std::string::npos);
             const std::string out     = run.Out();
             // The summary is the last thing printed, so the search runs from the end, and eight
             // characters are skipped to reach the JSON.
             const auto        summary = engine::ParsedJson::parse(out.substr(out.rfind("summary ") + 8));
             // At this size neighbouring floats lie 0.03125 apart. Adding a frame of 0.015625 to
             // 338978 in float rounds back to 338978, so a clock kept that way would stand still;
             // 8 s of play must carry it past 338982.
             EXPECT_GT(summary["time"].get<double>(), 338982.0) << "the clock ran on";
             EXPECT_GT(SlotIn(after, "VDSave4.txt").time, 338979.0f);
         }},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder temp;
        const fs::path      logs = temp.Path();
        testing::TempFolder data;
        // Each case starts with a good config and two files the program has no business with, as
        // no case asks for level 3. The case's own files come afterwards, so they can replace
        // these.
        data.Put("config.json", Config());
        data.Put("VDSave3.txt", Slot(SavedRun(3, 1200.0f, 4)));
        data.Put("VDSave3.txt.unreadable", "an earlier unreadable slot");
        c.prepare(data);
        const Snapshot before = Take(data.Path());

        const auto            start = Clock::now();
        testing::BuiltProgram run   = Program(data.Path(), c.args, logs);
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        // Taken once the program has ended. The limit is wide, so that a slow machine passes and
        // only runaway work fails.
        const auto took = Clock::now() - start;
        EXPECT_LT(took, std::chrono::seconds(60));
        const Snapshot after = Take(data.Path());

        for (const auto& [name, bytes] : before) {
            // The settings are left out here because a launch rewrites them; they are compared
            // entry by entry further down.
            if (name == "prefs.json" || c.mayChange.contains(name)) continue;
            // Presence is asked for separately, since In would make a deleted empty file look
            // unchanged.
            EXPECT_TRUE(after.contains(name) && In(after, name) == bytes) << name << " changed";
        }
        for (const auto& [name, bytes] : after) {
            const bool known = before.contains(name) || c.mayChange.contains(name) || name == "prefs.json" ||
                               name == "vorrowdun.lock" || name == "gameservice.json";
            EXPECT_TRUE(known) << "a new file " << name;
        }
        // Missing or unreadable settings from before give nullopt, and then there are no entries
        // to compare.
        const auto had = before.contains("prefs.json") ? Entries(before.at("prefs.json")) : std::nullopt;
        const auto has = after.contains("prefs.json") ? Entries(In(after, "prefs.json")) : std::nullopt;
        EXPECT_TRUE(has) << "the run writes its settings";
        const std::set<std::string> written = WrittenByARun();
        // The empty map stands in when the new settings are missing, so the body, which
        // dereferences them, runs only when they exist.
        for (const auto& [entry, value] : has ? had.value_or(std::map<std::string, engine::ParsedJson>{})
                                              : std::map<std::string, engine::ParsedJson>{}) {
            // The written names carry no section, so it is cut off at the first space: "ints
            // Language" becomes "Language".
            if (written.contains(entry.substr(entry.find(' ') + 1))) continue;
            if (c.dropped.contains(entry)) {
                EXPECT_FALSE(has->contains(entry)) << entry;
            } else {
                EXPECT_TRUE(has->contains(entry) && has->at(entry) == value) << entry << " changed";
            }
        }
        // The checks may rely on readable settings; the one for 100,000 keys dereferences them
        // without asking.
        if (has) c.check(before, after, run);
    }
}

TEST(HostileFolder, ASecondProgramOnTheFolderIsRefusedBeforeItTouchesAnything) {
    testing::TempFolder logs, data;
    // Each program logs to its own folder, so the output of the refused one is not mixed with that
    // of the running one.
    const fs::path      first = logs.Path() / "first", second = logs.Path() / "second";
    fs::create_directory(first), fs::create_directory(second);
    data.Put("VDSave2.txt.tmp.a1B2c3", "left over");
    // So long a run is still going when the second program starts; the test ends it by killing it.
    testing::BuiltProgram running = Program(data.Path(), {"--seconds", "1000000"}, first);
    // Without this wait the second program could get the lock first, and the wrong one would be
    // refused.
    ASSERT_TRUE(AwaitLock(data.Path())) << running.Err();
    // Looks every 5 ms, up to 1000 times, so for about 5 s. The wait is needed because seeing the
    // lock held does not show that the leftovers have been cleared yet.
    const auto removed = [&](const char* name) {
        for (int i = 0; i < 1000 && data.Has(name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !data.Has(name);
    };
    EXPECT_TRUE(removed("VDSave2.txt.tmp.a1B2c3")) << "the first removed the leftover";
    // Put down only after the first program's clearing has been seen, or it could be swept away
    // with the older leftover.
    data.Put("VDSave2.txt.tmp.d4E5f6", "the first one's own temporary");

    testing::BuiltProgram refused = Program(data.Path(), {"--frames", "8"}, second);
    EXPECT_EQ(refused.Wait(), 1);
    EXPECT_NE(refused.Err().find("another program is using the data folder " + data.Path().string()),
              std::string::npos)
        << refused.Err();
    EXPECT_EQ(refused.Out(), "") << "it ran nothing";
    EXPECT_TRUE(data.Has("VDSave2.txt.tmp.d4E5f6")) << "nor removed what the first is writing";

    running.Kill(); // the system lets go of its lock
    // The lock belonged to the killed process and ended with it, so a lock file still lying in the
    // folder does not keep this program out. The refused one has finished, so its log folder can
    // be used again.
    testing::BuiltProgram after = Program(data.Path(), {"--frames", "8"}, second);
    EXPECT_EQ(after.Wait(), 0) << after.Err();
    EXPECT_FALSE(data.Has("VDSave2.txt.tmp.d4E5f6")) << "a leftover once its program has died";
}

} // namespace
} // namespace vorrowdun
