/*
 * Steps an AnimationPlayer through hand-set clock times and checks which events fire and when,
 * which states play at what weight, and which pose comes out. Clip and Swing build clips in
 * memory; Rig holds the clock, the player and the log of fired events. A test adds clips, starts a
 * state, often evaluates once with no time passed, then moves the clock and evaluates again. Clip
 * time counts from the start call, and many steps are binary fractions such as 0.125, which add up
 * exactly.
 */
#include "engine/anim/AnimationPlayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

AnimationClip Clip(std::string name, float length, WrapMode wrap, std::vector<AnimationEvent> events = {},
                   int layer = 0) {
    AnimationClip c;
    c.name   = std::move(name);
    c.length = length;
    c.wrap   = wrap;
    c.layer  = layer;
    c.events = std::move(events);
    return c;
}

// A player on a hand-stepped clock that records every event with the clock time it fired at.
struct Rig {
    double                                      now = 0.0;
    // The lambda keeps the address of this Rig, so a copied or moved Rig would have a player
    // reading another one's clock. The clock is declared first so that it is set before the player
    // exists.
    AnimationPlayer                             player{[this] { return now; }};
    std::vector<std::pair<std::string, double>> fired;

    void Frame(double dt) {
        // The clock moves before the evaluation, so a logged time is the end of the frame that
        // crossed the event. A step of 0 still evaluates the state at its current time.
        now += dt;
        player.Evaluate([this](const AnimationEvent& e) { fired.emplace_back(e.function, now); });
    }
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& f : fired) out.push_back(f.first);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(AnimationEvents, SpeedStretchesEventTimes) {
    struct Row {
        float  speed;
        double firesAfter; // engine seconds after the start
    };
    // The wait is the event's time divided by the speed: 0.25 / 0.5 = 0.5 s, 0.25 / 2 = 0.125 s.
    // Each is a whole number of 0.0625 s frames, so exact comparison works.
    for (const Row row : {Row{1.0f, 0.25}, Row{0.5f, 0.5}, Row{2.0f, 0.125}}) {
        Rig r;
        r.player.AddClip(Clip("Attack", 1.0f, WrapMode::Once, {{0.25f, "Hit", {}}})).SetSpeed(row.speed);
        r.player.Play("Attack");
        r.Frame(0.0); // the frame it starts in
        r.Frames(16, 0.0625);
        ASSERT_EQ(r.fired.size(), 1u) << row.speed;
        EXPECT_DOUBLE_EQ(r.fired[0].second, row.firesAfter) << row.speed;
    }
}

TEST(AnimationEvents, SpeedZeroHoldsTheTime) {
    Rig r;
    r.player.AddClip(Clip("GetUp", 3.0f, WrapMode::Once, {{1.0f, "Getup", {}}}));
    r.player.Play("GetUp");
    // Clip time is now 0.75 s. The 10 s at speed 0 must add nothing, then 0.5 s at half speed adds
    // the missing 0.25 s; an event exactly at the reached time counts as crossed.
    r.Frames(3, 0.25);
    r.player.State("GetUp")->SetSpeed(0.0f);
    r.Frames(40, 0.25);
    EXPECT_TRUE(r.fired.empty());
    r.player.State("GetUp")->SetSpeed(0.5f);
    r.Frames(2, 0.25);
    EXPECT_EQ(r.Names(), Names{"Getup"});
}

TEST(AnimationEvents, EventsCrossedInOneFrameFireInTimeOrder) {
    Rig r;
    // Listed out of order on purpose; equal times keep their listed order.
    r.player.AddClip(Clip("Walk", 1.0f, WrapMode::Once,
                          {{0.2f, "WalkRight", {}}, {0.1f, "WalkLeft", {}}, {0.2f, "Dust", {}}}));
    r.player.Play("Walk");
    r.Frame(0.0);
    r.Frame(0.25);
    EXPECT_EQ(r.Names(), (Names{"WalkLeft", "WalkRight", "Dust"}));
}

TEST(AnimationEvents, LoopFiresEveryLapAlsoWithinOneLongFrame) {
    Rig r;
    r.player.AddClip(Clip("Walk", 0.5f, WrapMode::Loop, {{0.0f, "Start", {}}, {0.25f, "Mid", {}}}));
    r.player.Play("Walk");
    r.Frame(0.0);
    EXPECT_EQ(r.Names(), Names{"Start"}) << "an event at time 0 fires on the first evaluation";
    // From 0 to 1.0 this fires Mid at 0.25, Start at 0.5, Mid at 0.75 and Start at 1.0, the first
    // moment of the third lap. The Start at 0 must not fire twice.
    r.Frame(1.0); // two laps in one frame
    EXPECT_EQ(r.Names(), (Names{"Start", "Mid", "Start", "Mid", "Start"}));
    EXPECT_TRUE(r.player.IsPlaying("Walk"));
}

TEST(AnimationEvents, OnceClipFiresItsEndEventAndStops) {
    struct Row {
        float length;
        int   framesUntilEnd; // frames of 0.25 s after the frame it starts in
    };
    // A length of 0.6 is no multiple of 0.25: the third frame reaches 0.75 and must still fire the
    // event it passed. The checks before each step catch an end that comes too early.
    for (const Row row : {Row{0.0f, 0}, Row{0.5f, 2}, Row{0.6f, 3}}) {
        Rig r;
        r.player.AddClip(Clip("Off", row.length, WrapMode::Once, {{row.length, "HideWindow", {}}}));
        r.player.Play("Off");
        r.Frame(0.0);
        for (int i = 0; i < row.framesUntilEnd; ++i) {
            EXPECT_TRUE(r.fired.empty()) << row.length;
            EXPECT_TRUE(r.player.IsPlaying("Off")) << row.length;
            r.Frame(0.25);
        }
        EXPECT_EQ(r.Names(), Names{"HideWindow"}) << row.length;
        EXPECT_FALSE(r.player.IsPlaying("Off")) << row.length;
        r.Frames(4, 0.25);
        EXPECT_EQ(r.fired.size(), 1u) << row.length;
    }
}

TEST(AnimationEvents, ZeroLengthClipEndsInItsFrameEvenWithTimeStopped) {
    Rig r;
    r.player.AddClip(Clip("Off", 0.0f, WrapMode::Once, {{0.0f, "HideWindow", {}}}));
    // The clock reads 0.25 when the clip starts and stays there for its evaluation, so the end
    // must be found without any time passing.
    r.Frame(0.25);
    r.player.Play("Off");
    r.Frame(0.0);
    EXPECT_EQ(r.Names(), Names{"HideWindow"});
    EXPECT_FALSE(r.player.IsPlaying());
}

TEST(AnimationEvents, FadingOutStateFiresNone) {
    Rig r;
    r.player.AddClip(Clip("Attack", 0.5f, WrapMode::Loop, {{0.25f, "CheckSwingSound", {}}}));
    r.player.AddClip(Clip("Idle", 1.0f, WrapMode::Loop));
    r.player.FadeTo("Attack", 0.05f);
    r.Frame(0.0);
    r.Frame(0.125);
    // Attack stands at 0.125, so the next frame would reach its event at 0.25, but a state fading
    // out delivers none. Four frames of 0.125 s then complete the fade and stop it.
    r.player.FadeTo("Idle", 0.5f); // the swing is released before its hit
    EXPECT_TRUE(r.player.State("Attack")->FadingOut());
    r.Frames(3, 0.125);
    EXPECT_TRUE(r.fired.empty());
    r.Frame(0.125);
    EXPECT_FALSE(r.player.IsPlaying("Attack")) << "stops once its weight is 0";
    EXPECT_FLOAT_EQ(r.player.State("Idle")->Weight(), 1.0f);
}

TEST(AnimationEvents, EventThatStopsItsStateSilencesTheRest) {
    Rig r;
    r.player.AddClip(Clip("Attack", 1.0f, WrapMode::Once, {{0.1f, "First", {}}, {0.2f, "Second", {}}}));
    r.player.Play("Attack");
    r.Frame(0.0);
    r.player.Evaluate([](const AnimationEvent&) {}); // nothing crossed yet
    r.now += 0.5;
    // The step from 0 to 0.5 crosses both events. Stopping the state inside the first one means
    // the player has to look at the state again before it delivers the second.
    r.player.Evaluate([&](const AnimationEvent& e) {
        r.fired.emplace_back(e.function, r.now);
        r.player.Stop("Attack");
    });
    EXPECT_EQ(r.Names(), Names{"First"});
}

TEST(AnimationEvents, StateStartedByAnEventIsFirstEvaluatedNextFrame) {
    Rig r;
    r.player.AddClip(Clip("GetUp", 0.5f, WrapMode::Once, {{0.5f, "Getup", {}}}));
    r.player.AddClip(Clip("Idle", 1.0f, WrapMode::Loop, {{0.0f, "IdleOn", {}}}, 1));
    r.player.Play("GetUp");
    r.Frame(0.0);
    r.now += 0.5;
    // Idle starts in the middle of this evaluation, so its event at time 0 waits for the next one.
    // Its time still counts from clock 0.5, which makes 0.125 at clock 0.625.
    r.player.Evaluate([&](const AnimationEvent& e) {
        r.fired.emplace_back(e.function, r.now);
        if (e.function == "Getup") r.player.FadeTo("Idle", 0.2f);
    });
    EXPECT_EQ(r.Names(), Names{"Getup"});
    r.Frame(0.125);
    EXPECT_EQ(r.Names(), (Names{"Getup", "IdleOn"}));
    EXPECT_DOUBLE_EQ(r.player.State("Idle")->Time(), 0.125);
}

TEST(AnimationStates, CrossFadeToThePlayingStateDoesNotRestartIt) {
    Rig r;
    r.player.AddClip(Clip("Attack", 0.7f, WrapMode::Loop, {{0.35f, "AttackOn", {}}}));
    for (int i = 0; i < 12; ++i) { // re-issued every frame, as a held button does
        r.player.FadeTo("Attack", 0.05f);
        r.Frame(i == 0 ? 0.0 : 0.125);
    }
    // Eleven steps of 0.125 s make 1.375 s: a loop's time runs on past its length instead of
    // wrapping. The event is crossed at 0.35 and 1.05, and 1.75 is not reached. A restart on each
    // FadeTo would never get as far as 0.35.
    EXPECT_DOUBLE_EQ(r.player.State("Attack")->Time(), 11 * 0.125);
    EXPECT_EQ(r.fired.size(), 2u) << "one hit per lap of 0.7 s";
}

TEST(AnimationStates, LayersKeepTheirOwnStates) {
    Rig r;
    r.player.AddClip(Clip("Idle", 1.0f, WrapMode::Loop, {}, 1));
    r.player.AddClip(Clip("Walk", 1.0f, WrapMode::Loop, {}, 1));
    r.player.AddClip(Clip("Hurt", 0.5f, WrapMode::Once, {}, 3));
    r.player.Play("Idle");
    r.player.Play("Hurt");
    EXPECT_TRUE(r.player.IsPlaying("Idle")) << "another layer";
    // Walk shares layer 1 with Idle and takes its weight: both have 0.5 after 0.125 s, and Idle
    // stops at 0.25 s. Hurt, on layer 3, is then half way through its clip.
    r.player.FadeTo("Walk", 0.25f);
    r.Frame(0.0);
    r.Frame(0.125);
    EXPECT_TRUE(r.player.IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(r.player.State("Walk")->Weight(), 0.5f);
    EXPECT_FLOAT_EQ(r.player.State("Idle")->Weight(), 0.5f);
    r.Frame(0.125);
    EXPECT_FALSE(r.player.IsPlaying("Idle"));
    EXPECT_TRUE(r.player.IsPlaying("Walk"));
    EXPECT_TRUE(r.player.IsPlaying("Hurt"));

    r.player.FadeTo("Idle", 0.0f);
    EXPECT_FALSE(r.player.IsPlaying("Walk")) << "a fade of 0 s switches at once";
    EXPECT_FLOAT_EQ(r.player.State("Idle")->Weight(), 1.0f);
}

TEST(AnimationStates, BlendToFullWeightLeavesTheOthersPlaying) {
    Rig r;
    r.player.AddClip(Clip("Walk", 1.0f, WrapMode::Loop));
    r.player.AddClip(Clip("Hurt", 0.5f, WrapMode::Once, {{0.0f, "HurtOn", {}}}));
    r.player.Play("Walk");
    r.Frame(0.0);
    r.player.Blend("Hurt");
    EXPECT_FLOAT_EQ(r.player.State("Hurt")->Weight(), 1.0f);
    EXPECT_TRUE(r.player.IsPlaying("Walk"));
    r.Frame(0.25);
    // A restart here would fire HurtOn twice and put the end off to 0.75 s; left alone, Hurt
    // reaches 0.5 s on the next frame.
    r.player.Blend("Hurt"); // still playing: not restarted
    r.Frame(0.25);
    EXPECT_EQ(r.Names(), Names{"HurtOn"});
    EXPECT_FALSE(r.player.IsPlaying("Hurt"));
    EXPECT_TRUE(r.player.IsPlaying("Walk"));
}

TEST(AnimationStates, HoldLastKeepsPlayingUntilSwitchedBackToOnce) {
    Rig r;
    r.player.AddClip(Clip("Dead", 0.5f, WrapMode::Once, {{0.5f, "FinishDead", {}}}));
    // The state's wrap mode can differ from its clip's and change during play. Held time is
    // clamped at the length, so after the switch back to Once the next evaluation stops it without
    // a second event.
    r.player.State("Dead")->SetWrap(WrapMode::HoldLast);
    r.player.Play("Dead");
    r.Frame(0.0);
    r.Frames(8, 0.25);
    EXPECT_TRUE(r.player.IsPlaying("Dead"));
    EXPECT_DOUBLE_EQ(r.player.State("Dead")->Time(), 0.5);
    EXPECT_EQ(r.Names(), Names{"FinishDead"}) << "held, not fired again";
    r.player.State("Dead")->SetWrap(WrapMode::Once);
    r.Frame(0.25);
    EXPECT_FALSE(r.player.IsPlaying("Dead"));
    EXPECT_EQ(r.fired.size(), 1u);
}

TEST(AnimationStates, UnknownNamesChangeNothing) {
    Rig r;
    r.player.AddClip(Clip("Idle", 1.0f, WrapMode::Loop));
    r.player.Play("Idle");
    // The name has to be found before anything is stopped, or a failed Play would end Idle. State
    // gives null for an unknown name.
    EXPECT_FALSE(r.player.Play("Nope"));
    EXPECT_FALSE(r.player.FadeTo("Nope", 0.2f));
    EXPECT_FALSE(r.player.Blend("Nope"));
    r.player.Stop("Nope");
    EXPECT_EQ(r.player.State("Nope"), nullptr);
    EXPECT_TRUE(r.player.IsPlaying("Idle"));
}

TEST(AnimationStates, SkippedFramesStandStill) {
    Rig r;
    r.player.AddClip(Clip("Walk", 1.0f, WrapMode::Loop, {{0.5f, "WalkSound", {}}}));
    r.player.Play("Walk");
    r.Frame(0.0);
    for (int i = 0; i < 20; ++i) {
        r.now += 0.25;
        // Skip stands in for Evaluate and swallows the clock time since the last call. Otherwise
        // the next frame would catch up on 5 s and fire WalkSound once for each lap.
        r.player.Skip();
    }
    EXPECT_DOUBLE_EQ(r.player.State("Walk")->Time(), 0.0);
    r.Frame(0.25);
    EXPECT_DOUBLE_EQ(r.player.State("Walk")->Time(), 0.25);
    EXPECT_TRUE(r.fired.empty());
}

TEST(AnimationTriggers, TriggerSelectsAndRestartsItsState) {
    Rig r;
    r.player.AddClip(Clip("Normal", 0.0f, WrapMode::HoldLast));
    r.player.AddClip(Clip("Boing", 0.5f, WrapMode::Once, {{0.0f, "BoingStart", {}}}));
    r.player.AddTrigger("Boing", "Boing");
    r.player.AddTrigger("Normal", "Normal");
    r.player.SetDefaultState("Normal");
    r.player.PlayDefaultIfIdle();
    EXPECT_TRUE(r.player.IsPlaying("Normal"));

    EXPECT_TRUE(r.player.SetTrigger("Boing"));
    EXPECT_FALSE(r.player.IsPlaying("Normal"));
    r.Frame(0.0);
    r.Frame(0.25);
    // Unlike FadeTo, a trigger starts a playing state over, so its event at time 0 fires again.
    EXPECT_TRUE(r.player.SetTrigger("Boing")); // again mid-bounce: from the start
    r.Frame(0.0);
    EXPECT_EQ(r.Names(), (Names{"BoingStart", "BoingStart"}));
    EXPECT_DOUBLE_EQ(r.player.State("Boing")->Time(), 0.0);

    // A trigger with no state is refused and leaves Boing playing, yet it is counted and becomes
    // the last trigger.
    EXPECT_FALSE(r.player.SetTrigger("Shake"));
    EXPECT_TRUE(r.player.IsPlaying("Boing"));
    EXPECT_EQ(r.player.TriggerCount("Boing"), 2);
    EXPECT_EQ(r.player.TriggerCount("Shake"), 1);
    EXPECT_EQ(r.player.TriggerCount("On"), 0);
    EXPECT_EQ(r.player.LastTrigger(), "Shake");
}

TEST(AnimationTriggers, ReopeningDuringTheCloseSilencesItsEndEvent) {
    Rig r;
    r.player.AddClip(Clip("On", 0.25f, WrapMode::Once));
    r.player.AddClip(Clip("Off", 0.5f, WrapMode::Once, {{0.5f, "HideWindow", {}}}));
    r.player.AddTrigger("On", "On");
    r.player.AddTrigger("Off", "Off");
    r.player.SetTrigger("Off");
    r.Frame(0.0);
    r.Frame(0.25);
    // Off is 0.25 s into its 0.5 s when On takes its place on the same layer. The next second of
    // frames would otherwise have reached HideWindow.
    r.player.SetTrigger("On");
    r.Frames(4, 0.25);
    EXPECT_TRUE(r.fired.empty());
}

// ---------------------------------------------------------------- poses

// A clip that turns "Arm" about x from `from` to `to` degrees over its length.
AnimationClip Swing(std::string name, float length, WrapMode wrap, float from, float to, int layer = 0) {
    AnimationClip c = Clip(std::move(name), length, wrap, {}, layer);
    PoseTrack     arm;
    arm.part = "Arm";
    arm.keys = {{0.0f, std::nullopt, Vector3{from, 0.0f, 0.0f}, std::nullopt},
                {length, std::nullopt, Vector3{to, 0.0f, 0.0f}, std::nullopt}};
    c.tracks.push_back(std::move(arm));
    return c;
}

// The arm's turn about x in the pose the player gives now; none when nothing keys it.
std::optional<float> ArmTurn(const AnimationPlayer& player) {
    std::vector<PoseSample> pose;
    player.SamplePose(pose);
    for (const PoseSample& s : pose)
        if (s.target == "Arm" && s.turn) return s.turn->x;
    return std::nullopt;
}

TEST(AnimationPoses, AStateGivesItsKeysAtItsTimeAndItsLastFrameWhenItEnds) {
    Rig r;
    r.player.AddClip(Swing("Walk", 1.0f, WrapMode::Loop, 0.0f, 40.0f));
    r.player.AddClip(Swing("Hurt", 0.5f, WrapMode::Once, 0.0f, 20.0f));
    EXPECT_EQ(ArmTurn(r.player), std::nullopt) << "nothing plays";
    r.player.Play("Walk");
    r.Frame(0.25);
    EXPECT_FLOAT_EQ(*ArmTurn(r.player), 10.0f);
    r.Frames(4, 0.25);
    EXPECT_FLOAT_EQ(*ArmTurn(r.player), 10.0f) << "a loop wraps";

    r.player.Stop("Walk");
    r.player.Play("Hurt");
    r.Frame(0.25);
    EXPECT_FLOAT_EQ(*ArmTurn(r.player), 10.0f);
    // Time jumps from 0.25 to 0.75, past the end at 0.5. The state stops, but its final key is
    // still given for this frame, so a long step does not lose it.
    r.Frame(0.5);
    EXPECT_FALSE(r.player.IsPlaying("Hurt"));
    EXPECT_FLOAT_EQ(*ArmTurn(r.player), 20.0f) << "the frame it ends in gives its last frame";
    r.Frame(0.25);
    EXPECT_EQ(ArmTurn(r.player), std::nullopt) << "then it gives nothing";
}

TEST(AnimationPoses, StatesBlendByWeightAndHigherLayersCoverTheOnesBelow) {
    struct Row {
        const char* what;
        float       fade;  // the cross-fade's seconds
        float       after; // seconds into it
        float       turn;
    };
    // Walk turns the arm to 40 and holds; Aim (layer 0) to 80; the fade weighs them.
    const Row rows[] = {
        {"at the start", 1.0f, 0.0f, 40.0f},
        {"a quarter in", 1.0f, 0.25f, 50.0f},
        {"half way", 1.0f, 0.5f, 60.0f},
        {"done", 1.0f, 1.0f, 80.0f},
    };
    for (const Row& row : rows) {
        Rig r;
        // Both clips hold a constant turn, so only the weights matter: a quarter into the fade the
        // arm stands at 40 * 0.75 + 80 * 0.25 = 50.
        r.player.AddClip(Swing("Walk", 0.001f, WrapMode::HoldLast, 40.0f, 40.0f));
        r.player.AddClip(Swing("Aim", 0.001f, WrapMode::HoldLast, 80.0f, 80.0f));
        r.player.Play("Walk");
        r.Frame(0.125);
        r.player.FadeTo("Aim", row.fade);
        r.Frame(0.0);
        if (row.after > 0.0f) r.Frame(row.after);
        EXPECT_NEAR(*ArmTurn(r.player), row.turn, 1e-3f) << row.what;
    }

    // A higher layer covers what lies below as far as its weight goes.
    Rig r;
    r.player.AddClip(Swing("Walk", 0.001f, WrapMode::HoldLast, 40.0f, 40.0f));
    r.player.AddClip(Swing("Hurt", 0.001f, WrapMode::HoldLast, -20.0f, -20.0f, 3));
    r.player.Play("Walk");
    r.player.Blend("Hurt", 1.0f, 1.0f);
    // Hurt has weight 0.5 here: 40 * 0.5 + (-20) * 0.5 = 10. Walk keeps playing below, since Blend
    // stops nothing.
    r.Frame(0.5);
    EXPECT_NEAR(*ArmTurn(r.player), 10.0f, 1e-3f) << "half way to the higher layer";
    r.Frame(0.5);
    EXPECT_NEAR(*ArmTurn(r.player), -20.0f, 1e-3f) << "covered";

    // A state fading in alone starts from the rest pose.
    Rig alone;
    alone.player.AddClip(Swing("Walk", 0.001f, WrapMode::HoldLast, 40.0f, 40.0f));
    alone.player.FadeTo("Walk", 1.0f);
    alone.Frame(0.0);
    // The missing 0.75 of weight goes to the rest pose: 40 * 0.25 = 10. Dividing by the total
    // weight would give 40 at once.
    alone.Frame(0.25);
    EXPECT_NEAR(*ArmTurn(alone.player), 10.0f, 1e-3f);
}

} // namespace
} // namespace vorrowdun::engine
