// Failure containment: a throw ends only the callback it happens in, and is logged by name.
#include "engine/core/Core.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Throws from component callbacks, a step handler, a routine and a message, then checks that the
// engine carries on and that the log says where each failure happened. Ticker counts its calls
// and, when told to fail, throws before counting; a broken one sits between healthy ones. The log
// capture is set up before the first throw, since the checks read their lines from it. The last
// test covers checked indexing, and a guarded call made without an engine.
struct Ticker : Component {
    int  frames = 0, lateFrames = 0;
    bool fail = false;
    void OnFrame() override {
        if (fail) throw std::runtime_error("broken part");
        ++frames;
    }
    void OnLateFrame() override { ++lateFrames; }
};

TEST(Guard, AThrowInOneComponentLeavesTheOthersRunning) {
    Engine      engine;
    GameObject& o      = CreateObject("row");
    Ticker&     before = o.AddComponent<Ticker>();
    Ticker&     broken = o.AddComponent<Ticker>();
    Ticker&     after  = CreateObject("other").AddComponent<Ticker>();
    broken.fail        = true;
    LogCapture log;
    for (int i = 0; i < 3; ++i) engine.Tick(0.125);
    EXPECT_EQ(before.frames, 3);
    EXPECT_EQ(after.frames, 3);
    EXPECT_EQ(broken.lateFrames, 3) << "only the call that threw ended";
    // One line for each of three ticks: a component that throws is called again in the next frame,
    // not switched off.
    EXPECT_EQ(log.Count("[error] Ticker.OnFrame on 'row': broken part"), 3);
}

TEST(Guard, EveryKindOfCallbackIsContained) {
    struct Fragile : Component {
        void    OnCreate() override { throw std::runtime_error("create"); }
        void    OnStart() override { throw std::runtime_error("start"); }
        // The wait comes first, so the throw happens when the engine resumes the routine and not
        // while it is being started.
        Routine Fails() {
            co_await NextFrame();
            throw std::runtime_error("routine step");
        }
    };
    Engine engine;
    engine.AddStepHandler(FrameStep::Physics, [] { throw std::runtime_error("step handler"); });
    LogCapture  log;
    GameObject& o = CreateObject("fragile");
    // OnCreate throws during this call, yet the component is still returned and usable.
    Fragile&    f = o.AddComponent<Fragile>();
    f.OnMessage("Ping", [] { throw std::runtime_error("message"); });
    f.StartRoutine("Fails", f.Fails());
    engine.Tick(0.125);
    // A handler that throws still counts as reached.
    EXPECT_EQ(DeliverByName(o, "Ping"), 1);
    engine.Tick(0.125);
    for (const char* line :
         {"Fragile.OnCreate on 'fragile': create", "Fragile.OnStart on 'fragile': start",
          "frame step physics: step handler", "Fragile routine 'Fails' on 'fragile': routine step",
          "Fragile.OnMessage 'Ping' on 'fragile': message"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_FALSE(f.IsRoutineRunning("Fails")) << "a routine that threw has ended";
}

TEST(Guard, CheckedAccessNamesWhatAndTheIndex) {
    std::vector<int>   v = {1, 2, 3};
    std::array<int, 0> none{};
    EXPECT_EQ(At(v, 2, "slot"), 3);
    At(v, 0, "slot") = 5;
    EXPECT_EQ(v[0], 5);
    const struct {
        long long   index;
        const char* message;
    } rows[] = {{3, "slot: index 3 is outside 0..2"}, {-1, "slot: index -1 is outside 0..2"}};
    // The index is signed, so -1 is reported as -1 and not as a huge unsigned number.
    for (const auto& r : rows) {
        try {
            (void)At(v, r.index, "slot");
            // Reached only if nothing was thrown.
            ADD_FAILURE() << r.index;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
    // With no elements even index 0 is outside.
    EXPECT_THROW((void)At(none, 0u, "empty"), std::out_of_range);
    LogCapture log;
    EXPECT_FALSE(Guarded("reading a save", [&] { (void)At(v, 7, "slot"); }));
    EXPECT_TRUE(log.Contains("[error] reading a save: slot: index 7 is outside 0..2"));
}

} // namespace
} // namespace vorrowdun::engine
