// Animators on scene objects: events delivered by name at the frame's animation step, interface
// triggers, and culling by the main camera's view.
#include "engine/anim/Animator.h"

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

// The entries cover an event with a number, a text or no argument, a loop, a speed below 1 and a
// length of 0. In Cube/Wave "." keys the animated object itself; no test builds a part named Tail,
// so that track has nothing to move.
const char* const kClips = R"({ "clips": {
  "Cube/Walk":   { "length": 0.5, "wrap": "loop",
                   "events": [ { "time": 0.25, "function": "WalkLeft", "arg": 1 },
                               { "time": 0.5, "function": "WalkRight", "arg": "right" } ] },
  "Cube/Attack": { "length": 1, "speed": 0.5, "events": [ { "time": 0.25, "function": "CheckSwingSound" } ] },
  "Window/On":   { "length": 0.25 },
  "Window/Close": { "length": 0.25, "events": [ { "time": 0.25, "function": "HideWindow" } ] },
  "Window/Off":  { "length": 0, "events": [ { "time": 0, "function": "HideWindow" } ] },
  "Cube/Wave":   { "length": 1, "keys": {
                     "Hand": [ { "time": 0, "turn": [0, 0, 0] }, { "time": 1, "turn": [0, 0, 90] } ],
                     "Arm":  [ { "time": 0, "move": [0, 0, 0] }, { "time": 1, "move": [0, 1, 0] } ],
                     ".":    [ { "time": 0, "scale": [1, 1, 1] }, { "time": 1, "scale": [2, 2, 2] } ],
                     "Tail": [ { "time": 0, "turn": [10, 0, 0] } ] } }
} })";

// Called once an Engine exists: the fixture builds its engine before SetUp runs, and the tests
// outside the fixture create theirs before this call.
void UseClips() {
    auto m = std::make_shared<Manifest>();
    m->Merge(kClips, "clips.json");
    GetService<Resources>().Use(m);
}

class AnimatorTest : public ::testing::Test {
protected:
    void   SetUp() override { UseClips(); }
    // Each test gets a new engine, so the frame count starts over and expected lines such as
    // WalkLeft@2 hold.
    Engine engine;
};

// Receives the events and notes the frame step they arrive in.
struct EventLog : Component {
    std::vector<std::string> heard;
    // True from OnFrame to OnLateFrame. The animation step lies between the two, so an event
    // delivered there is marked, and one that came after OnLateFrame would lack the mark.
    bool                     inFrame = false;
    void                     OnCreate() override {
        for (const char* name : {"WalkLeft", "WalkRight", "CheckSwingSound"})
            OnMessage(name, [this, name](const MessageArg& arg) {
                // The line is built from name, frame and argument: WalkLeft in frame 2 with the
                // number 1 starts as "WalkLeft@2 1". An event without an argument adds nothing
                // after the frame.
                std::string line = std::string(name) + "@" + std::to_string(Time::Frame());
                if (const int* i = std::get_if<int>(&arg)) line += " " + std::to_string(*i);
                if (const auto* s = std::get_if<std::string>(&arg)) line += " " + *s;
                if (inFrame) line += " (before late frame)";
                heard.push_back(line);
            });
    }
    void OnFrame() override { inFrame = true; }
    void OnLateFrame() override { inFrame = false; }
};

TEST_F(AnimatorTest, EventsReachTheObjectByNameAtTheAnimationStep) {
    GameObject& model  = CreateObject("Model");
    Animator&   anim   = model.AddComponent<Animator>();
    EventLog&   target = model.AddComponent<EventLog>();
    ASSERT_NE(anim.AddClip("Cube/Walk"), nullptr);
    ASSERT_NE(anim.AddClip("Cube/Attack", "Attack"), nullptr);
    anim.Play("Cube/Walk");
    for (int i = 0; i < 4; ++i) engine.Tick(0.125);
    // Started at time 0 (before frame 1): 0.25 s of clip time is reached in frame 2.
    EXPECT_EQ(target.heard, (std::vector<std::string>{"WalkLeft@2 1 (before late frame)",
                                                      "WalkRight@4 right (before late frame)"}));

    target.heard.clear();
    anim.Play("Attack"); // speed 0.5 from the manifest: its event at 0.25 s comes 0.5 s later
    // Attack starts after frame 4, so 0.5 s is four more ticks and the event falls in frame 8.
    // Play also ends Walk, or its events would show up in the list.
    for (int i = 0; i < 8; ++i) engine.Tick(0.125);
    EXPECT_EQ(target.heard, std::vector<std::string>{"CheckSwingSound@8 (before late frame)"});
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheClips) {
    GameObject& model  = CreateObject("Model");
    Animator&   anim   = model.AddComponent<Animator>();
    EventLog&   target = model.AddComponent<EventLog>();
    anim.AddClip("Cube/Walk");
    anim.Play("Cube/Walk");
    Time::SetScale(0.0f);
    // Two seconds pass unscaled and none scaled. The 0.25 s tick afterwards reaches WalkLeft only;
    // catching up on the held time would bring more events.
    for (int i = 0; i < 16; ++i) engine.Tick(0.125);
    EXPECT_TRUE(target.heard.empty());
    Time::SetScale(1.0f);
    engine.Tick(0.25);
    EXPECT_EQ(target.heard.size(), 1u);
}

TEST_F(AnimatorTest, MissingNamesAreLoggedAndChangeNothing) {
    LogCapture  log;
    GameObject& model = CreateObject("Model");
    Animator&   anim  = model.AddComponent<Animator>();
    // AddClip looks for a clip's key and FadeTo for a state's name, so each logs its own message
    // and reports failure by its return value.
    EXPECT_EQ(anim.AddClip("Cube/Dance"), nullptr);
    EXPECT_FALSE(anim.FadeTo("Dance", 0.2f));
    EXPECT_TRUE(log.Contains("no clip \"Cube/Dance\""));
    EXPECT_TRUE(log.Contains("no state \"Dance\""));
}

// The first handler of an event gives the state a new clip; the event it was delivering is
// still whole for the handlers after it (the old clip's events are freed by then).
TEST_F(AnimatorTest, AHandlerThatReplacesTheClipLeavesTheEventWholeForTheOthers) {
    struct Swapper : Component {
        std::vector<std::string> heard;
        void                     OnCreate() override {
            OnMessage("WalkLeft", [this](const MessageArg& arg) {
                heard.push_back("swapper " + std::to_string(std::get<int>(arg)));
                AnimationClip longer = *Resources::Clip("Cube/Walk");
                // The copy grows to eighteen events, and adding it under the same state name
                // replaces the clip while WalkLeft is still being delivered. What later handlers
                // read must therefore not point into the old clip.
                for (int i = 0; i < 16; ++i) longer.events.push_back({0.4f, "Step" + std::to_string(i), {}});
                gameObject().GetComponent<Animator>()->AddClip(longer, "Cube/Walk");
            });
        }
    };
    GameObject& model   = CreateObject("Model");
    Animator&   anim    = model.AddComponent<Animator>();
    // Added before the log so that its handler runs first and the clip is already replaced when
    // EventLog hears the event.
    Swapper&    swapper = model.AddComponent<Swapper>();
    EventLog&   target  = model.AddComponent<EventLog>();
    anim.AddClip("Cube/Walk");
    anim.Play("Cube/Walk");
    engine.Tick(0.25);
    EXPECT_EQ(swapper.heard, std::vector<std::string>{"swapper 1"});
    EXPECT_EQ(target.heard, std::vector<std::string>{"WalkLeft@1 1 (before late frame)"});
}

// A window that hides itself from its close clip's end event and plays "On" when shown again.
struct Window : Component {
    Animator* anim        = nullptr;
    // OnEnable also runs when the component is first enabled; the flag keeps that from counting as
    // a reopening and setting On.
    bool      shownBefore = false;
    void      OnCreate() override {
        // Looked up once here, so the Animator has to be on the object before the Window is added;
        // OnEnable and CloseAnimation rely on it.
        anim = gameObject().GetComponent<Animator>();
        OnMessage("HideWindow", [this] { gameObject().SetActive(false); });
    }
    void OnEnable() override {
        if (shownBefore) anim->SetTrigger("On");
        shownBefore = true;
    }
    void CloseAnimation() { anim->SetTrigger("Off"); }
};

struct CloseInFrame : Component {
    Ref<Window>   window;
    std::uint64_t frame             = 0;
    bool          hiddenInLateFrame = false;
    void          OnFrame() override {
        // The close starts before the animation step and is checked after it, in OnLateFrame of
        // the same frame, so a delay of one frame would show.
        if (Time::Frame() == frame) window->CloseAnimation();
    }
    void OnLateFrame() override {
        if (Time::Frame() == frame) hiddenInLateFrame = !window->gameObject().ActiveSelf();
    }
};

TEST_F(AnimatorTest, ZeroLengthOffClipHidesItsWindowInTheFrameItStarts) {
    GameObject& w    = CreateObject("Inventory");
    Animator&   anim = w.AddComponent<Animator>();
    anim.AddClip("Window/On", "On");
    anim.AddClip("Window/Off", "Off");
    anim.AddTrigger("On", "On");
    anim.AddTrigger("Off", "Off");
    Window& window = w.AddComponent<Window>();

    // The driver has its own object, since the window's object goes inactive in the middle of the
    // frame that is checked.
    CloseInFrame& driver = CreateObject("Driver").AddComponent<CloseInFrame>();
    driver.window        = &window;
    driver.frame         = 3;
    for (int i = 0; i < 3; ++i) engine.Tick(0.125);
    EXPECT_TRUE(driver.hiddenInLateFrame);
    EXPECT_FALSE(w.ActiveSelf());

    // SetActive runs OnEnable at once, so On plays before any tick. Its count of 1 shows that the
    // first enabling set no trigger.
    w.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("On")) << "shown again: the opening clip plays";
    EXPECT_EQ(anim.TriggerCount("On"), 1);
}

// The pause window closes while the game stands still: its close clip plays on unscaled time
// and hides it at the clip's end; a window on scaled time stays open until time runs again.
TEST_F(AnimatorTest, AWindowOnUnscaledTimeClosesWhileTheTimeScaleIsZero) {
    for (const bool unscaled : {true, false}) {
        GameObject& w    = CreateObject(unscaled ? "PauseWindow" : "Inventory");
        Animator&   anim = w.AddComponent<Animator>();
        anim.AddClip("Window/Close", "Off");
        anim.AddTrigger("Off", "Off");
        w.AddComponent<Window>();
        anim.SetUnscaledTime(unscaled);
        Time::SetScale(0.0f);
        engine.Tick(0.125);
        w.GetComponent<Window>()->CloseAnimation();
        // Three ticks give 0.375 s of unscaled time, enough for the 0.25 s clip, but no scaled
        // time. The same three ticks at scale 1 then close the scaled window.
        for (int i = 0; i < 3; ++i) engine.Tick(0.125);
        EXPECT_EQ(w.ActiveSelf(), !unscaled) << w.Name();
        Time::SetScale(1.0f);
        for (int i = 0; i < 3; ++i) engine.Tick(0.125);
        EXPECT_FALSE(w.ActiveSelf()) << w.Name() << " closes once time runs";
    }
}

// Switching between the clocks keeps the clip where it stood, whatever lies between them.
TEST_F(AnimatorTest, SwitchingClocksKeepsTheClipsTime) {
    GameObject& model  = CreateObject("Model");
    Animator&   anim   = model.AddComponent<Animator>();
    EventLog&   target = model.AddComponent<EventLog>();
    anim.AddClip("Cube/Walk");
    Time::SetScale(0.0f);
    for (int i = 0; i < 8; ++i) engine.Tick(0.125); // unscaled time runs 1 s ahead of scaled time
    anim.SetUnscaledTime(true);
    anim.Play("Cube/Walk");
    // Clip time is 0.125 after this tick. The switch below has to carry that time over: a start
    // time taken from one clock and read against the other, 1 s away, would throw the clip far
    // off.
    engine.Tick(0.125);
    anim.SetUnscaledTime(false);
    Time::SetScale(1.0f);
    engine.Tick(0.125); // 0.25 s of clip time: the first event, and no more
    EXPECT_EQ(target.heard, std::vector<std::string>{"WalkLeft@10 1 (before late frame)"});
    anim.SetUnscaledTime(true);
    // This tick brings the clip to 0.375 s, between its events; the next brings 0.5 s, where
    // WalkRight fires at the end of the lap.
    engine.Tick(0.125);
    EXPECT_EQ(target.heard.size(), 1u);
    engine.Tick(0.125);
    EXPECT_EQ(target.heard.size(), 2u) << "0.5 s: the second event";
    EXPECT_NEAR(anim.State("Cube/Walk")->Time(), 0.5, 1e-9);
}

TEST(AnimatorCulling, OnlyWhileVisibleAnimatesInsideTheMainCameraView) {
    struct Row {
        const char*      what;
        AnimationCulling culling;
        Vector3          at;
        bool             camera;
        bool             fires;
    };
    // The camera keeps its default pose, from which z = 20 is in view and z = -20 is not. With no
    // main camera nothing counts as visible, so OnlyWhileVisible holds the clip.
    const Row rows[] = {
        {"in view", AnimationCulling::OnlyWhileVisible, {0, 0, 20}, true, true},
        {"off screen", AnimationCulling::OnlyWhileVisible, {0, 0, -20}, true, false},
        {"off screen, always", AnimationCulling::Always, {0, 0, -20}, true, true},
        {"no main camera", AnimationCulling::OnlyWhileVisible, {0, 0, 20}, false, false},
        {"no main camera, always", AnimationCulling::Always, {0, 0, 20}, false, true},
    };
    for (const Row& row : rows) {
        // A new engine for each row, so no camera or object of the row before is left in the
        // scene.
        Engine e;
        UseClips();
        if (row.camera) {
            GameObject& cam = CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.AddComponent<Camera>();
        }
        GameObject& zombie = CreateObject("Zombie");
        zombie.transform().SetPosition(row.at);
        Animator& anim   = zombie.AddComponent<Animator>();
        EventLog& target = zombie.AddComponent<EventLog>();
        anim.AddClip("Cube/Walk");
        anim.SetCulling(row.culling);
        anim.Play("Cube/Walk");
        for (int i = 0; i < 4; ++i) e.Tick(0.125);
        EXPECT_EQ(!target.heard.empty(), row.fires) << row.what;
        if (!row.fires) {
            EXPECT_EQ(anim.State("Cube/Walk")->Time(), 0.0) << row.what << ": time stands still";
        }
    }
}

TEST_F(AnimatorTest, DisabledAnimatorStopsAndPlaysItsDefaultWhenEnabledAgain) {
    GameObject& model  = CreateObject("Model");
    Animator&   anim   = model.AddComponent<Animator>();
    EventLog&   target = model.AddComponent<EventLog>();
    anim.AddClip("Cube/Walk");
    anim.AddClip("Cube/Attack");
    anim.SetDefaultState("Cube/Walk");
    anim.Play("Cube/Attack");
    // Switching the object off ends Attack for good, and switching it on starts the default at
    // time 0. The second spent off is not counted, so WalkLeft comes 0.25 s later, in frame 9.
    model.SetActive(false);
    EXPECT_FALSE(anim.IsPlaying());
    for (int i = 0; i < 8; ++i) engine.Tick(0.125);
    EXPECT_TRUE(target.heard.empty());
    model.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("Cube/Walk"));
    engine.Tick(0.25);
    EXPECT_EQ(target.heard, std::vector<std::string>{"WalkLeft@9 1 (before late frame)"});
}

// Keyframes move the parts found by name under the animated object from the pose each had when
// first animated; the object itself only turns and scales; what the clip last gave stays.
TEST_F(AnimatorTest, KeysMoveThePartsFromTheirRestPoseAndTheLastPoseStays) {
    GameObject& model = CreateObject("Model");
    model.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject& arm  = CreateObject("Arm", &model.transform());
    GameObject& hand = CreateObject("Hand", &arm.transform());
    // Set before the first animated frame, which takes these values as the rest pose. Half way
    // through, the keys add 0.5 to y = 1, turn the hand by 45 after its own 30, and multiply the
    // model's scale of 2 by 1.5.
    arm.transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
    hand.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Animator& anim = model.AddComponent<Animator>();
    anim.AddClip("Cube/Wave");
    anim.Play("Cube/Wave");

    const auto near = [](Vector3 a, Vector3 b) { return Distance(a, b) < 1e-3f; };
    for (int i = 0; i < 2; ++i) engine.Tick(0.25); // a frame counts at most 0.25 s
    EXPECT_TRUE(near(arm.transform().LocalPosition(), {0.5f, 1.5f, 0.0f})) << "moved from where it stood";
    EXPECT_NEAR(Angle(hand.transform().LocalRotation(), Quaternion::FromEuler(0.0f, 30.0f, 45.0f)), 0.0f,
                0.1f)
        << "turned after its own turn, found among the descendants";
    EXPECT_TRUE(near(model.transform().LocalScale(), {3.0f, 3.0f, 3.0f})) << "the object scales itself";
    EXPECT_TRUE(near(model.transform().LocalPosition(), {})) << "and keeps its place";

    // The clip ends at 1 s, on the second of these ticks; the third checks that the end pose is
    // not taken back.
    for (int i = 0; i < 3; ++i) engine.Tick(0.25);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_TRUE(near(arm.transform().LocalPosition(), {0.5f, 2.0f, 0.0f})) << "its last frame";
    arm.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine.Tick(0.25);
    EXPECT_TRUE(near(arm.transform().LocalPosition(), {})) << "nothing plays: the game moves it";

    // Played again, the keys start from the rest pose found the first time.
    anim.Play("Cube/Wave");
    // y is 1 + 0.25: the keys build on the rest pose first taken, not on the 0 the arm was moved
    // to, so repeated plays do not drift.
    engine.Tick(0.25);
    EXPECT_TRUE(near(arm.transform().LocalPosition(), {0.5f, 1.25f, 0.0f}));
}

TEST(AnimatorCulling, AnAnimatorOffScreenLeavesItsPartsAlone) {
    Engine e;
    UseClips();
    GameObject& cam = CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject& zombie = CreateObject("Zombie");
    zombie.transform().SetPosition({0.0f, 0.0f, -20.0f});
    GameObject& arm  = CreateObject("Arm", &zombie.transform());
    Animator&   anim = zombie.AddComponent<Animator>();
    anim.AddClip("Cube/Wave");
    anim.SetCulling(AnimationCulling::OnlyWhileVisible);
    anim.Play("Cube/Wave");
    // Neither the pose nor the clip time moves off screen. Had the time run on, the half second in
    // view would take the arm to 1 instead of 0.5.
    for (int i = 0; i < 2; ++i) e.Tick(0.25);
    EXPECT_EQ(arm.transform().LocalPosition(), Vector3{});
    zombie.transform().SetPosition({0.0f, 0.0f, 20.0f});
    for (int i = 0; i < 2; ++i) e.Tick(0.25);
    EXPECT_NEAR(arm.transform().LocalPosition().y, 0.5f, 1e-3f) << "in view it moves";
}

} // namespace
} // namespace vorrowdun::engine
