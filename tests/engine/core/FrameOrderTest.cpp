// One frame, callback by callback: the table below is the order of a frame.
#include "engine/core/Core.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

std::vector<std::string> trace;
bool                     recording = false;

void Note(const std::string& line) {
    if (recording) trace.push_back(line);
}

struct Recorder : Component {
    void OnCreate() override { Note(gameObject().Name() + ".OnCreate"); }
    void OnEnable() override { Note(gameObject().Name() + ".OnEnable"); }
    void OnStart() override { Note(gameObject().Name() + ".OnStart"); }
    void OnFrame() override { Note(gameObject().Name() + ".OnFrame"); }
    void OnLateFrame() override { Note(gameObject().Name() + ".OnLateFrame"); }
    void OnDisable() override { Note(gameObject().Name() + ".OnDisable"); }
    void OnDestroy() override { Note(gameObject().Name() + ".OnDestroy"); }
};

// A starts two routines, makes B late in frame 1 and, in frame 2, destroys D and adds scene 5.
struct Driver : Recorder {
    Ref<GameObject> doomed;

    void OnStart() override {
        Recorder::OnStart();
        StartRoutine(EveryFrame());
        StartRoutine(AtEndOfFrame());
    }
    void OnFrame() override {
        Recorder::OnFrame();
        if (Time::Frame() == 2) {
            Destroy(*doomed);
            LoadSceneAdditive(5);
        }
    }
    void OnLateFrame() override {
        Recorder::OnLateFrame();
        if (Time::Frame() == 1) CreateObject("B").AddComponent<Recorder>();
    }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            Note("A.routine");
        }
    }
    Routine AtEndOfFrame() {
        for (;;) {
            co_await EndOfFrame();
            Note("A.end of frame");
        }
    }
};

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
    const std::vector<std::string> kFrame = {
        "step input",      "step platform queue", "step UI dispatch",
        "B.OnStart", // pending starts
        "step physics",
        "C.OnCreate", // made by a physics handler: creation and enable inside the call
        "C.OnEnable",
        "C.OnStart", // pending starts again
        "A.OnFrame",       "D.OnFrame",           "B.OnFrame",        "C.OnFrame",
        "step navigation", "A.routine",           "step animation",   "A.OnLateFrame",
        "D.OnLateFrame",   "B.OnLateFrame",       "C.OnLateFrame",    "A.end of frame",
        "D.OnDisable", // deferred destroy
        "D.OnDestroy",
        "S.OnCreate", // scene load
        "S.OnEnable",      "step settings flush",
    };

    trace.clear();
    recording = false;
    Engine                                  engine;
    const std::pair<FrameStep, const char*> steps[] = {
        {FrameStep::Input, "step input"},
        {FrameStep::PlatformQueue, "step platform queue"},
        {FrameStep::UiDispatch, "step UI dispatch"},
        {FrameStep::Physics, "step physics"},
        {FrameStep::Navigation, "step navigation"},
        {FrameStep::Animation, "step animation"},
        {FrameStep::SettingsFlush, "step settings flush"},
    };
    for (auto [step, name] : steps) engine.AddStepHandler(step, [name = std::string(name)] { Note(name); });
    engine.AddStepHandler(FrameStep::Physics, [] {
        if (Time::Frame() == 2) CreateObject("C").AddComponent<Recorder>();
    });
    RegisterScene(5, "extra", [] { CreateObject("S").AddComponent<Recorder>(); });

    Driver& a = CreateObject("A").AddComponent<Driver>();
    a.doomed  = &CreateObject("D");
    a.doomed->AddComponent<Recorder>();

    engine.Tick(0.125);
    recording = true;
    engine.Tick(0.125);
    recording = false;

    EXPECT_EQ(trace, kFrame);
}

// A service may add handlers from inside a handler, to the very step that is running: the one
// running keeps its own state (a small handler lives inside the list itself), and the new ones
// first run on the next frame.
TEST(FrameOrder, HandlersAddedDuringTheirStepRunFromTheNextFrame) {
    Engine engine;
    struct Seen {
        bool             added = false;
        std::vector<int> marks;
    } seen;
    engine.AddStepHandler(FrameStep::Physics, [state = &seen, mark = 7] {
        if (!state->added) {
            state->added = true;
            for (int i = 0; i < 64; ++i)
                Engine::Current().AddStepHandler(FrameStep::Physics, [state] { state->marks.push_back(1); });
        }
        state->marks.push_back(mark);
    });
    engine.Tick(0.125);
    EXPECT_EQ(seen.marks, std::vector<int>{7});
    seen.marks.clear();
    engine.Tick(0.125);
    ASSERT_EQ(seen.marks.size(), 65u);
    EXPECT_EQ(seen.marks.front(), 7);
    EXPECT_EQ(seen.marks.back(), 1);
}

} // namespace
} // namespace vorrowdun::engine
