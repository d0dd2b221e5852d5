// Routines: when waits end, how routines stop, and that their frames are freed safely.
#include "engine/core/Core.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Both routines record the frame in which their wait ended. The optional stays empty while the
// wait is pending, which lets a row tell "never" from a frame number.
struct Waiter : Component {
    std::optional<std::uint64_t> resumedAt;
    Routine                      Seconds(float s) {
                             co_await WaitSeconds(s);
                             resumedAt = Time::Frame();
    }
    Routine RealSeconds(float s) {
        co_await WaitRealSeconds(s);
        resumedAt = Time::Frame();
    }
};

TEST(Routines, AWaitEndsInTheFirstFrameWhoseTimeHasReachedIt) {
    // Each row gives the frame time, the scale, the clock, the wait and the frame it should end
    // in. With 0.125 s frames a 1.2 s wait is still short after nine frames (1.125 s) and ends in
    // the tenth (1.25 s). At scale 0.5 a 0.25 s frame adds only 0.125 s, so a 0.25 s wait takes
    // two.
    const struct {
        double                       dt;
        float                        scale;
        bool                         real;
        float                        wait;
        std::optional<std::uint64_t> frame; // none: never within 200 frames
    } rows[] = {
        {0.25, 1.0f, false, 0.2f, 1},
        {0.25, 1.0f, false, 0.25f, 1},
        {0.25, 1.0f, false, 0.3f, 2},
        {0.125, 1.0f, false, 1.2f, 10},
        {0.25, 0.0f, false, 0.2f, std::nullopt},
        {0.25, 0.5f, false, 0.25f, 2},
        {0.25, 0.0f, true, 0.5f, 2},        // real time runs on while paused
        {0.25, 1.0f, false, 0.0f, 1},       // never inside the frame it began
        {1.0 / 60, 1.0f, false, 2.0f, 120}, // 120 frames of 1/60 add up to 2 s but for rounding
        {1.0 / 60, 1.0f, true, 2.0f, 120},
    };
    for (const auto& r : rows) {
        Engine engine;
        Time::SetScale(r.scale);
        Waiter& w = CreateObject("w").AddComponent<Waiter>();
        // Started before the first tick, so the waits count from time zero and the recorded frame
        // number equals the number of ticks run.
        w.StartRoutine(r.real ? w.RealSeconds(r.wait) : w.Seconds(r.wait));
        // The limit of 200 ticks is what makes "never" testable: the paused row runs through all
        // of them and leaves resumedAt empty.
        for (int i = 0; i < 200 && !w.resumedAt; ++i) engine.Tick(r.dt);
        EXPECT_EQ(w.resumedAt, r.frame) << "dt " << r.dt << " scale " << r.scale << " wait " << r.wait;
    }
}

// A wait begun inside a frame, before that frame's routine step, never ends in that step: not a
// wait of no seconds, not a condition that already holds, not a next-frame wait.
TEST(Routines, NoWaitBegunInsideAFrameEndsInThatFrame) {
    // Starts its routine from inside OnFrame, where the tests above start theirs between ticks.
    // The check for frame 1 keeps later frames from starting a second one.
    struct StartsOnFrame : Component {
        // The body gets its component as a parameter and captures nothing. A coroutine lambda's
        // captures live in the lambda object and not in the frame, so a capture would depend on
        // that object outliving the wait.
        std::function<Routine(StartsOnFrame&)> body;
        std::optional<std::uint64_t>           resumedAt;
        void                                   OnFrame() override {
            if (Time::Frame() == 1) StartRoutine(body(*this));
        }
    };
    const struct {
        const char*                            wait;
        std::function<Routine(StartsOnFrame&)> body;
    } rows[] = {
        {"no seconds",
         [](StartsOnFrame& s) -> Routine {
             co_await WaitSeconds(0.0f);
             s.resumedAt = Time::Frame();
         }},
        {"no real seconds",
         [](StartsOnFrame& s) -> Routine {
             co_await WaitRealSeconds(0.0f);
             s.resumedAt = Time::Frame();
         }},
        {"a condition that holds",
         [](StartsOnFrame& s) -> Routine {
             co_await WaitUntil([] { return true; });
             s.resumedAt = Time::Frame();
         }},
        {"the next frame",
         [](StartsOnFrame& s) -> Routine {
             co_await NextFrame();
             s.resumedAt = Time::Frame();
         }},
    };
    for (const auto& r : rows) {
        Engine         engine;
        StartsOnFrame& s = CreateObject("s").AddComponent<StartsOnFrame>();
        // Must be set before the first tick, because OnFrame calls it in frame 1 and calling an
        // empty std::function throws.
        s.body           = r.body;
        engine.Tick(0.25);
        // Frame 1 has both started the routine and run its routine step by now. Each of these
        // waits is already satisfied, so a result here would mean it was resumed in the frame it
        // began.
        EXPECT_FALSE(s.resumedAt) << r.wait;
        engine.Tick(0.25);
        EXPECT_EQ(s.resumedAt, 2u) << r.wait;
    }
}

TEST(Routines, NextFrameWaitsResumeEveryFrameWhilePausedWithAZeroFrameTime) {
    struct PerFrame : Component {
        std::vector<float> deltas;
        Routine            Loop() {
                       for (;;) {
                           co_await NextFrame();
                           // One entry per resumption, so the length of the list proves that the
                           // loop ran each frame and its zeros prove that the scaled frame time
                           // was in force.
                           deltas.push_back(Time::Delta());
            }
        }
    };
    Engine engine;
    Time::SetScale(0.0f);
    PerFrame& p = CreateObject("p").AddComponent<PerFrame>();
    p.StartRoutine(p.Loop());
    for (int i = 0; i < 4; ++i) engine.Tick(0.25);
    EXPECT_EQ(p.deltas, (std::vector<float>{0, 0, 0, 0}));
    // Four frames of 0.25 add up to 1.0 without rounding in binary, so exact comparison is sound
    // here.
    EXPECT_EQ(Time::UnscaledNow(), 1.0);
    EXPECT_EQ(Time::Now(), 0.0);
}

TEST(Routines, AKeptWaitCountsFromEachTimeItIsAwaited) {
    struct Drain : Component {
        std::vector<std::uint64_t> ticks;
        Routine                    Loop() {
                               // Made once, outside the loop, and awaited again and again. If its
                               // end were fixed when it was made, each await after the first would
                               // already be over and the ticks would read 2, 3, 4 and not 2, 4, 6.
                               WaitSeconds delay(0.5f);
                               for (;;) {
                                   co_await delay;
                                   ticks.push_back(Time::Frame());
            }
        }
    };
    Engine engine;
    Drain& d = CreateObject("d").AddComponent<Drain>();
    d.StartRoutine(d.Loop());
    for (int i = 0; i < 6; ++i) engine.Tick(0.25);
    EXPECT_EQ(d.ticks, (std::vector<std::uint64_t>{2, 4, 6}));
}

TEST(Routines, WaitUntilResumesAtTheFirstLaterStepWhereItHolds) {
    struct Gate : Component {
        bool                         open = false;
        std::optional<std::uint64_t> passed;
        Routine                      Pass() {
                                 // The condition reads the live field through `this`, so a change
                                 // made from outside between two ticks is seen at the next check.
                                 co_await WaitUntil([this] { return open; });
                                 passed = Time::Frame();
        }
    };
    Engine engine;
    Gate&  g = CreateObject("g").AddComponent<Gate>();
    g.StartRoutine(g.Pass());
    engine.Tick(0.125);
    engine.Tick(0.125);
    EXPECT_FALSE(g.passed);
    // Set after frame 2 has finished. Nothing resumes at the moment of the change; the routine
    // goes on in frame 3, when the condition is next tested.
    g.open = true;
    engine.Tick(0.125);
    EXPECT_EQ(g.passed, 3u);
}

// Three contacts in one step each try to start the handler; the guard flag its first step sets
// lets only the first through.
TEST(Routines, StartingRunsTheBodyToItsFirstWaitSoAGuardFlagHoldsWithinOneStep) {
    struct Trap : Component {
        bool busy = false;
        int  runs = 0;
        void Touch() {
            // The guard works only because StartRoutine runs Hit up to its first wait before it
            // returns. If the body waited for the next tick to begin, all three touches would find
            // busy still false.
            if (!busy) StartRoutine("Hit", Hit());
        }
        Routine Hit() {
            busy = true;
            ++runs;
            co_await WaitSeconds(1.0f);
            busy = false;
        }
    };
    Engine engine;
    Trap&  t = CreateObject("trap").AddComponent<Trap>();
    for (int i = 0; i < 3; ++i) t.Touch();
    EXPECT_EQ(t.runs, 1);
    // Eight frames of 0.125 s make exactly the 1 s that Hit waits, so busy is cleared in the last
    // of them and the next touch gets through.
    for (int i = 0; i < 8; ++i) engine.Tick(0.125);
    t.Touch();
    EXPECT_EQ(t.runs, 2);
}

TEST(Routines, ARoutineThatDestroysItsOwnHostEndsCleanly) {
    struct Doomed : Component {
        int     steps = 0;
        // The first resumption asks for the host's destruction and goes on to the second wait. The
        // host then goes at the end of the same frame, so the last increment must never run: it
        // would write to a component that no longer exists.
        Routine Die() {
            co_await NextFrame();
            Destroy(gameObject());
            ++steps; // its host lives on until the frame's destroy step
            co_await NextFrame();
            ++steps;
        }
    };
    Engine      engine;
    Doomed&     d = CreateObject("doomed").AddComponent<Doomed>();
    // Taken while the component is alive. After the tick below, `d` refers to a destroyed object,
    // and only the Ref may be asked about it.
    Ref<Doomed> ref(d);
    d.StartRoutine(d.Die());
    engine.Tick(0.125);
    ASSERT_FALSE(ref);
    // Further ticks give a routine left in the engine's list the chance to resume after its host
    // is gone.
    engine.Tick(0.125);
    engine.Tick(0.125);
}

// Routines that end themselves from inside and one that runs until stopped. What reaches `seen`
// shows how far each body got.
struct Stopper : Component {
    std::vector<std::string> seen;
    Routine                  StopsItself() {
                         co_await NextFrame();
                         StopRoutine("Self");
                         seen.push_back("after stop"); // runs: the routine ends at its next suspension
                         co_await NextFrame();
                         seen.push_back("resumed");
    }
    // Hiding the host ends its routines, this one included, but the running body is not cut off
    // mid-statement: "after hide" is still recorded and "resumed" is not.
    Routine HidesItself() {
        co_await NextFrame();
        gameObject().SetActive(false);
        seen.push_back("after hide");
        co_await NextFrame();
        seen.push_back("resumed");
    }
    // The name is taken by value so that the coroutine frame owns a copy. A reference to the
    // caller's temporary would dangle after the first suspension.
    Routine Forever(std::string name) {
        for (;;) {
            co_await NextFrame();
            seen.push_back(name);
        }
    }
};

TEST(Routines, SelfStopAndSelfHideEndAtTheNextSuspension) {
    for (bool hide : {false, true}) {
        Engine   engine;
        Stopper& s = CreateObject("s").AddComponent<Stopper>();
        // The conditional calls just one of the two routines, so both cases share one name and one
        // set of checks.
        s.StartRoutine("Self", hide ? s.HidesItself() : s.StopsItself());
        for (int i = 0; i < 3; ++i) engine.Tick(0.125);
        // Makes the hidden host active again to show that its routine was ended and not merely
        // paused. In the other case the host was never hidden.
        s.gameObject().SetActive(true);
        for (int i = 0; i < 2; ++i) engine.Tick(0.125);
        EXPECT_EQ(s.seen, (std::vector<std::string>{hide ? "after hide" : "after stop"}));
        EXPECT_FALSE(s.IsRoutineRunning("Self"));
    }
}

TEST(Routines, DeactivatingAnAncestorEndsThemAndReactivationDoesNotResume) {
    Engine      engine;
    GameObject& root  = CreateObject("root");
    // The routine belongs to the child while the root is what gets switched off, so ending it
    // depends on the inactive state reaching down the hierarchy.
    GameObject& child = CreateObject("child", &root.GetTransform());
    Stopper&    s     = child.AddComponent<Stopper>();
    s.StartRoutine("Loop", s.Forever("tick"));
    engine.Tick(0.125);
    root.SetActive(false);
    // Checked before any tick: deactivation ends the routines at once, not at the next routine
    // step.
    EXPECT_FALSE(s.IsRoutineRunning("Loop"));
    root.SetActive(true);
    engine.Tick(0.125);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"tick"}));

    LogCapture log;
    root.SetActive(false);
    // A refused start gives back a handle that tests false. The routine was started without a
    // name, hence the empty quotes in the logged message.
    EXPECT_FALSE(s.StartRoutine(s.Forever("never")));
    EXPECT_TRUE(log.Contains("routine '' not started, 'child' is inactive"));
}

TEST(Routines, StopByNameByHandleOrAll) {
    Engine        engine;
    Stopper&      s = CreateObject("s").AddComponent<Stopper>();
    Stopper&      o = CreateObject("o").AddComponent<Stopper>();
    RoutineHandle a = s.StartRoutine("Blink", s.Forever("a"));
    // A name is not unique: starting a second "Blink" leaves the first running, and both then
    // answer to the name.
    s.StartRoutine("Blink", s.Forever("b"));
    s.StartRoutine("Other", s.Forever("c"));
    o.StartRoutine("Blink", o.Forever("elsewhere"));
    engine.Tick(0.125);
    s.StopRoutine("Blink"); // both of that name, here only
    o.StopRoutine(a);       // another component's handle: nothing
    engine.Tick(0.125);
    // The first tick adds a, b and c. After both Blinks are stopped the second tick adds only c.
    EXPECT_EQ(s.seen, (std::vector<std::string>{"a", "b", "c", "c"}));
    EXPECT_TRUE(o.IsRoutineRunning("Blink"));
    // Stopped before it ever resumes, so "d" is never recorded. The size check below relies on
    // that: it stays at 4.
    RoutineHandle c = s.StartRoutine(s.Forever("d"));
    s.StopRoutine(c);
    s.StopAllRoutines();
    o.StopAllRoutines();
    engine.Tick(0.125);
    EXPECT_EQ(s.seen.size(), 4u);
    EXPECT_FALSE(s.IsRoutineRunning("Other"));
}

// One order for every routine of the engine, whoever owns it: the order they were started in.
TEST(Routines, ResumeInStartOrderAcrossOwners) {
    struct Says : Component {
        // The frame keeps `out` as a reference and `what` as a copy, so the vector has to exist
        // for as long as ticks can resume the routine.
        Routine Say(std::vector<std::string>& out, std::string what) {
            for (;;) {
                co_await NextFrame();
                out.push_back(what);
            }
        }
    };
    Engine                   engine;
    Says&                    a = CreateObject("a").AddComponent<Says>();
    Says&                    b = CreateObject("b").AddComponent<Says>();
    std::vector<std::string> order;
    a.StartRoutine(a.Say(order, "a1"));
    b.StartRoutine(b.Say(order, "b1"));
    // Owner a starts again after b. Resuming owner by owner would give a1, a2, b1, so this third
    // start is what tells the two orders apart.
    a.StartRoutine(a.Say(order, "a2"));
    engine.Tick(0.125);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Routines, AwaitingAnotherRoutineRunsItInPlace) {
    struct Nest : Component {
        std::vector<std::string> seen;
        Routine                  Inner() {
                             seen.push_back("inner begins");
                             co_await NextFrame();
                             co_await NextFrame();
                             seen.push_back("inner ends");
        }
        Routine Outer() {
            seen.push_back("outer begins");
            // Inner begins inside this statement without a frame passing, and Outer goes on as
            // soon as Inner returns.
            co_await Inner();
            seen.push_back("outer goes on @" + std::to_string(Time::Frame()));
        }
    };
    Engine engine;
    Nest&  n = CreateObject("n").AddComponent<Nest>();
    n.StartRoutine("Outer", n.Outer());
    // Both first lines are there before any tick, so starting Outer ran through into Inner up to
    // Inner's first wait.
    EXPECT_EQ(n.seen, (std::vector<std::string>{"outer begins", "inner begins"}));
    for (int i = 0; i < 3; ++i) engine.Tick(0.125);
    // Inner's two waits end in frames 1 and 2, and Outer continues within frame 2. A handover that
    // cost a frame would read @3.
    EXPECT_EQ(n.seen,
              (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer goes on @2"}));

    // Stopped while the inner one waits: both frames are freed.
    n.StartRoutine("Outer", n.Outer());
    engine.Tick(0.125);
    // At this point one of Inner's two waits has passed. If stopping reached only the outer frame,
    // the next tick would resume Inner and add "inner ends".
    n.StopRoutine("Outer");
    engine.Tick(0.125);
    engine.Tick(0.125);
    EXPECT_EQ(n.seen.back(), "inner begins");
}

// Freeing a routine's frame runs its locals' destructors, which may start routines elsewhere;
// every way routines end must survive the engine's lists growing meanwhile.
struct Echo : Component {
    int     started  = 0;
    int*    outlived = nullptr; // counts starts where the test can read them after teardown
    Routine Wait() {
        ++started;
        if (outlived) ++*outlived;
        co_await WaitSeconds(100.0f);
    }
};
struct Restarter : Component {
    Ref<Echo> echo;
    // Starts an echo from its destructor. It holds a Ref and not a pointer because a frame may be
    // freed when the echo is already gone; Get() then gives null and nothing is started.
    struct StartsOnFree {
        Ref<Echo> echo;
        ~StartsOnFree() {
            if (Echo* e = echo.Get()) e->StartRoutine("Echo", e->Wait());
        }
    };
    Routine Hold() {
        // Built in place, with no temporary, so each frame runs the destructor once and 64 frames
        // give 64 starts. It stays alive across the wait, which leaves its destruction to whoever
        // frees the frame.
        StartsOnFree local{echo};
        co_await WaitSeconds(100.0f);
    }
};

TEST(Routines, FreeingAFrameThatStartsRoutinesLeavesEveryEndingPathSound) {
    constexpr int kHeld = 64; // enough starts to make any list grow mid-walk
    // One row for each way a routine can end. `end` must leave the frames freed by the time it
    // returns, so the two rows whose work is deferred run a tick themselves.
    const struct {
        const char*                     how;
        std::function<void(Restarter&)> end;
        int                             echoes;
    } rows[] = {
        {"stop by name", [](Restarter& r) { r.StopRoutine("Hold"); }, kHeld},
        {"stop all", [](Restarter& r) { r.StopAllRoutines(); }, kHeld},
        {"deactivate", [](Restarter& r) { r.gameObject().SetActive(false); }, kHeld},
        {"destroy",
         [](Restarter& r) {
             Destroy(r.gameObject());
             Engine::Current().Tick(0.125);
         },
         kHeld},
        {"scene unload",
         [](Restarter&) {
             LoadScene(1);
             Engine::Current().Tick(0.125);
         },
         kHeld},
    };
    for (const auto& r : rows) {
        Engine engine;
        RegisterScene(1, "next", [] {});
        GameObject& kept = CreateObject("kept");
        // The echo's object has to survive the scene unload row. Without this it would go with the
        // scene, and there would be nothing left to start routines on or to count them.
        KeepAcrossLoads(kept);
        Echo&      echo = kept.AddComponent<Echo>();
        Restarter& host = CreateObject("host").AddComponent<Restarter>();
        host.echo       = &echo;
        for (int i = 0; i < kHeld; ++i) host.StartRoutine("Hold", host.Hold());
        engine.Tick(0.125);
        r.end(host);
        // Each start runs Wait at once as far as its increment, so the count equals the number of
        // freed frames, and no tick is needed after the ending.
        EXPECT_EQ(echo.started, r.echoes) << r.how;
        EXPECT_TRUE(echo.IsRoutineRunning("Echo")) << r.how;
    }

    // At teardown a start from a freed frame is refused: nothing may outlive the routines' end.
    int started = 0;
    {
        Engine     engine;
        Echo&      echo = CreateObject("echo").AddComponent<Echo>();
        Restarter& host = CreateObject("host").AddComponent<Restarter>();
        // The counter sits outside the engine's scope, because `echo` itself is gone when the
        // result is read.
        echo.outlived   = &started;
        host.echo       = &echo;
        for (int i = 0; i < kHeld; ++i) host.StartRoutine("Hold", host.Hold());
        engine.Tick(0.125);
    }
    // The increment is the second statement of Wait, so zero shows that no echo body began, not
    // just that none was left running.
    EXPECT_EQ(started, 0);
}

// At teardown every routine frame is freed while the components it may touch still exist.
TEST(Routines, TeardownFreesRoutineFramesBeforeComponents) {
    // Static because a local struct cannot use the function's automatic variables, and because it
    // must outlive the engine that fills it.
    static std::vector<int> seenAtTeardown;
    struct Holder : Component {
        int value = 42;
        struct Touches {
            Holder* h;
            // Reads through the raw pointer on purpose: the value is defined only while the Holder
            // exists, which is the order this test is about.
            ~Touches() { seenAtTeardown.push_back(h->value); }
        };
        Routine Hold() {
            Touches t{this};
            co_await WaitSeconds(100.0f);
        }
    };
    // A static keeps its contents when the test is repeated in one process.
    seenAtTeardown.clear();
    {
        Engine  engine;
        Holder& h = CreateObject("h").AddComponent<Holder>();
        h.StartRoutine(h.Hold());
        engine.Tick(0.125);
    }
    EXPECT_EQ(seenAtTeardown, (std::vector<int>{42}));
}

} // namespace
} // namespace vorrowdun::engine
