// The game's "A before B" rules hold in the order the engine actually runs the scenes.
#include "game/scenes/ScriptOrder.h"

#include "engine/core/Core.h"
#include "game/scenes/GameScenes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace vorrowdun {
namespace {

using engine::Hook;

// One hook call. Its time is not stored: the place in the recorder's list tells when it ran.
struct Record {
    std::type_index type;
    Hook            hook;
};

// Records the creation and start hooks the engine runs.
class OrderRecorder {
public:
    // Hooks that ran before construction are not recorded, so build it ahead of the loads to be
    // judged. The observer keeps this pointer, so the recorder must stay where it is while the
    // engine runs.
    explicit OrderRecorder(engine::Engine& e) {
        e.SetHookObserver([this](const engine::Component& c, Hook h) {
            if (h == Hook::Create || h == Hook::Start) records.push_back({std::type_index(typeid(c)), h});
        });
    }
    std::vector<Record> records;
};

// Pairs broken by a recording, and pairs whose two types were not both seen.
struct Check {
    std::vector<std::string> broken;
    // Indices into the list of pairs whose two types were both recorded in the pair's phase. As a
    // set, it counts a pair once however many loads show it.
    std::set<std::size_t>    checked;
};

// Adds to the given result without clearing it, so one Check can gather several recordings.
void CheckPairs(const std::vector<ScriptOrder::Pair>& pairs, const std::vector<Record>& records, Check& out) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const ScriptOrder::Pair& p    = pairs[i];
        const Hook               hook = p.phase == ScriptOrder::Phase::Creation ? Hook::Create : Hook::Start;
        // The last "before" is held against the first "after", so every instance of one type must
        // precede every instance of the other. With "before" at 0 and 5 and "after" at 3, 5 > 3
        // and the pair is broken.
        long                     lastBefore = -1, firstAfter = -1;
        for (std::size_t k = 0; k < records.size(); ++k) {
            if (records[k].hook != hook) continue;
            if (records[k].type == p.before) lastBefore = static_cast<long>(k);
            if (records[k].type == p.after && firstAfter < 0) firstAfter = static_cast<long>(k);
        }
        // A pair with a type missing from this recording is neither broken nor checked.
        if (lastBefore < 0 || firstAfter < 0) continue;
        out.checked.insert(i);
        if (lastBefore > firstAfter) {
            out.broken.push_back(engine::TypeNameOf(p.before) + " before " + engine::TypeNameOf(p.after) +
                                 ": " + p.why);
        }
    }
}

// ---------------------------------------------------------------- the checker on a small fixture

struct Balance : engine::Component {};
struct Registry : engine::Component {};
struct Clock : engine::Component {};
// Never added to the scene, so the third pair must stay out of the checked set.
struct Absent : engine::Component {};

TEST(ScriptOrderPairs, TheCheckerFindsABrokenPair) {
    const std::vector<ScriptOrder::Pair> pairs = {
        {typeid(Balance), typeid(Registry), ScriptOrder::Phase::Creation, "fills the table first"},
        {typeid(Clock), typeid(Balance), ScriptOrder::Phase::Start, "reads the clock"},
        {typeid(Clock), typeid(Absent), ScriptOrder::Phase::Creation, "never both seen"},
    };
    // The lower number runs first. Balance at -10 is created ahead of Registry, at 10 behind it
    // though Registry is also placed first; Clock's start at 10 likewise falls behind Balance's at
    // 0. Each of the last two rows breaks just one pair.
    const struct {
        int                      balanceCreation, clockStart;
        std::vector<std::string> broken;
    } rows[] = {
        {-10, -10, {}},
        {10, -10, {"Balance before Registry: fills the table first"}},
        {-10, 10, {"Clock before Balance: reads the clock"}},
    };
    for (const auto& r : rows) {
        engine::Engine e;
        OrderRecorder  recorder(e);
        engine::SetScriptOrder({{typeid(Balance), r.balanceCreation, 0}, {typeid(Clock), 0, r.clockStart}});
        engine::RegisterScene(3, "game", [] {
            engine::CreateObject("registry").AddComponent<Registry>();
            engine::CreateObject("balance").AddComponent<Balance>();
            engine::CreateObject("clock").AddComponent<Clock>();
        });
        engine::LoadSceneNow(3);
        e.Tick(0.125);
        Check check;
        CheckPairs(pairs, recorder.records, check);
        EXPECT_EQ(check.broken, r.broken);
        // A broken pair still counts as checked.
        EXPECT_EQ(check.checked, (std::set<std::size_t>{0, 1}));
    }
}

// ---------------------------------------------------------------- the game's own pairs

TEST(ScriptOrderPairs, EveryGamePairHoldsInTheScenesTheGameLoads) {
    // The loads the game makes: the map of a level with the in-game scene added, and the rest alone.
    const std::vector<std::vector<int>> loads = {{0}, {1}, {2}, {8}, {4, 3}, {5, 3}, {6, 3}, {7, 3}};
    // Shared by all the loads, since no single one has to show every pair.
    Check                               check;
    for (const auto& load : loads) {
        engine::Engine      e;
        testing::TempFolder folder;
        folder.UseAsDataFolder();
        RegisterGameScenes();
        bool all = true;
        // A load with an unregistered scene is skipped whole; pairs that only it would show are
        // then reported by the last loop.
        for (int index : load) all = all && engine::HasScene(index);
        if (!all) continue;
        engine::LogCapture log;
        // Every launch begins with the splash, which makes what the later scenes rely on.
        if (load.front() != 0) {
            engine::LoadSceneNow(0);
            e.Tick(0.125);
        }
        // Made after the splash has run, so the splash's own hooks are judged only in the load
        // {0}.
        OrderRecorder recorder(e);
        for (std::size_t i = 0; i < load.size(); ++i) {
            if (i == 0) {
                // The map goes first as a plain load and scene 3 is added to it, so types from
                // both appear in one recording.
                engine::LoadScene(load[i]);
            } else {
                engine::LoadSceneAdditive(load[i]);
            }
        }
        for (int f = 0; f < 3; ++f) e.Tick(0.125);
        CheckPairs(ScriptOrder::Pairs(), recorder.records, check);
        // rfind from position 0 matches only at the start of the line, so "[error]" further in
        // does not count.
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.rfind("[error]", 0), std::string::npos)
                << "loading scene " << load.front() << ": " << line;
    }
    // The message is evaluated only on failure, when there is a first element to read.
    EXPECT_TRUE(check.broken.empty()) << check.broken.front();
    // Keeps a pair from passing unseen: a new pair needs at least one load above in which both its
    // types run the hook of its phase.
    for (std::size_t i = 0; i < ScriptOrder::Pairs().size(); ++i) {
        const ScriptOrder::Pair& p = ScriptOrder::Pairs()[i];
        EXPECT_TRUE(check.checked.contains(i)) << "no scene shows " << engine::TypeNameOf(p.before) << " and "
                                               << engine::TypeNameOf(p.after) << " together: " << p.why;
    }
}

} // namespace
} // namespace vorrowdun
