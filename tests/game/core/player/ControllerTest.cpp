// The player controller: the wake-up of a new run, walking by keys and by the stick, the stick's
// own rules, and the start of a loaded run.
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Ui.h"
#include "game/core/player/JoyStick.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/UIMngr.h"
#include "support/Naturals.h"
#include "support/RunFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::RunFixture;
using PS = PlayerCtrl::PlayerState;

// 1/64 is exact in binary, so the frame times add up without rounding: 64 frames make exactly 1 s,
// and a walk at speed 3 moves 3/64, about 0.047, in a frame.
constexpr double kFine = 1.0 / 64.0;

// Looked up again at each call, so the reference belongs to the run that is alive now. A started
// run whose scene holds the tagged stick is required, since the result is dereferenced at once.
JoyStick& Stick() {
    return *engine::FindWithTag("JoyStick")->GetComponent<JoyStick>();
}

Vector2 StickCentre() {
    return engine::UiDriver::PointOf("Canvas/JoyStick");
}

// Measured from the stick's own rest point, so the result is zero at rest and can be compared
// directly with the finger's offset from the centre.
Vector3 KnobOffset() {
    JoyStick& stick = Stick();
    return stick.point->Position() - stick.initCenter;
}

// A new run, the player awake at the origin.
struct Awake {
    RunFixture run;
    // The player is put at the origin after the world has been emptied, so that at() can be read
    // directly as the way walked. The frame at the end runs the scene once in this state before a
    // test sends input.
    Awake() {
        run.StartAwake();
        run.Depopulate();
        testing::ClearNaturals(); // nothing in the way
        run.Player().transform().SetPosition({});
        run.Frame(kFine);
    }
    PlayerCtrl& player() { return run.Player(); }
    Vector3     at() { return run.Player().transform().Position(); }
};

TEST(Controller, ANewRunsPlayerLiesStillAndUnhurtUntilItGetsUp) {
    RunFixture run;
    run.StartRun(0, 0);
    // Taken after StartRun, so the wake-up time below does not include the time spent setting up
    // the run.
    const double                  start  = run.TheEngine().Now();
    PlayerCtrl&                   player = run.Player();
    const engine::AnimationState* getUp  = player.animation->State("GetUp");
    ASSERT_NE(getUp, nullptr);
    EXPECT_TRUE(getUp->Playing());
    EXPECT_FALSE(player.IsRoutineRunning("UpdateState")) << "no walking before the wake-up ends";

    // 0.5 s lies between the end of the first phase at 0.2 s and the end of the hold at 2.2 s, so
    // the clip must be standing still.
    run.Run(0.5, 0.05); // past "LieDown"
    EXPECT_TRUE(player.noDamage);
    EXPECT_TRUE(player.dontMove);
    EXPECT_EQ(getUp->Speed(), 0.0f) << "the clip holds its pose";
    // The same blow is struck again after the wake-up. Here noDamage must swallow it and leave hp
    // at 150; there it must cost the full 50.
    player.Hurt(50.0f, true);
    EXPECT_EQ(player.hp, 150.0f);
    // Now 2.5 s into the run, past the 2.2 s at which the hold ends but well before the wake-up at
    // 4.2 s.
    run.Run(2.0, 0.05);
    EXPECT_EQ(getUp->Speed(), 0.5f) << "after 2 s it goes on at half speed";
    EXPECT_FALSE(player.IsRoutineRunning("UpdateState"));

    run.AwaitWakeUp(0.05);
    const double awake = run.TheEngine().Now() - start;
    // The margin of 0.15 s is three frames of 0.05 s, because a phase can end only on a frame.
    EXPECT_NEAR(awake, 4.2, 0.15) << "lie still 0.2 s into the clip, 2 s held, then 2 s at half speed";
    EXPECT_FALSE(player.noDamage);
    EXPECT_FALSE(player.dontMove);
    const SpeechBubble& speech = *engine::FindWithTag("UIManager")->GetComponent<SpeechBubble>();
    EXPECT_FALSE(speech.onSpeech);
    // One frame longer than the 0.4 s delay, so the remark is due whatever the rounding of the
    // frame sum.
    run.Run(0.45, 0.05);
    EXPECT_TRUE(speech.onSpeech) << "the wake-up remark 0.4 s after getting up";
    player.Hurt(50.0f, true);
    EXPECT_EQ(player.hp, 100.0f);
}

TEST(Controller, KeysWalkAwayFromTheWayTheyPointAtTheCharactersSpeed) {
    const struct {
        engine::KeyCode key;
        // The rows also fix the signs: W leads to -z and D to -x, so a change of the camera or of
        // the axes shows up here.
        Vector3         moved; // after 1 s at speed 3
    } rows[] = {
        {engine::KeyCode::W, {0.0f, 0.0f, -3.0f}},
        {engine::KeyCode::S, {0.0f, 0.0f, 3.0f}},
        {engine::KeyCode::D, {-3.0f, 0.0f, 0.0f}},
        {engine::KeyCode::A, {3.0f, 0.0f, 0.0f}},
    };
    for (const auto& r : rows) {
        // A fresh run for each key, so each walk starts at the origin with no key held from the
        // row before.
        Awake a;
        auto& feed = engine::GetService<engine::InputFeed>();
        feed.SetKey(r.key, true);
        // 64 frames of 3/64 give 3 units. The margin of 0.05 is just over one frame's step, so a
        // start or stop one frame late still passes.
        a.run.Run(1.0, kFine);
        EXPECT_NEAR(a.at().x, r.moved.x, 0.05f) << static_cast<int>(r.key);
        EXPECT_NEAR(a.at().z, r.moved.z, 0.05f) << static_cast<int>(r.key);
        EXPECT_NEAR(a.at().y, 0.0f, 0.05f) << "on the ground";
        EXPECT_EQ(a.player().PS, PS::Walk);
        EXPECT_TRUE(a.player().animation->IsPlaying("Walk"));
        // The model looks the way it walks: the player's forward axis points back.
        const Vector3 back = -r.moved.Normalized();
        // For W, moved is (0, 0, -3) and the forward axis must be (0, 0, 1). The length of the
        // difference is near zero only when both unit vectors agree in direction and sign.
        EXPECT_NEAR((a.player().transform().Forward() - back).Magnitude(), 0.0f, 1e-4f);
        feed.SetKey(r.key, false);
        // Two frames are allowed for the release to be read and to turn the state to Idle.
        a.run.Frame(kFine);
        a.run.Frame(kFine);
        EXPECT_EQ(a.player().PS, PS::Idle);
    }
}

TEST(Controller, ADiagonalWalksNoFasterAndAWindowClosesAfterTheFirstStep) {
    Awake a;
    // Set by hand, so that there is an open window for the walk to close.
    UIMngr::instance->openedWindow = true;
    auto& feed                     = engine::GetService<engine::InputFeed>();
    feed.SetKey(engine::KeyCode::W, true);
    feed.SetKey(engine::KeyCode::D, true);
    a.run.Frame(kFine);
    EXPECT_FALSE(UIMngr::instance->openedWindow) << "closed in the frame the keys moved the player";
    EXPECT_GT(a.at().Magnitude(), 0.0f);
    // One frame has already been walked, so this completes exactly 1 s and the distance can be
    // compared with 3.
    a.run.Run(1.0 - kFine, kFine);
    // Two keys added without scaling would give 3 * 1.414, about 4.24. The expected way is about
    // 2.12 along each axis, both negative.
    EXPECT_NEAR(a.at().Magnitude(), 3.0f, 0.05f);
    EXPECT_NEAR(a.at().x, a.at().z, 1e-4f);
}

TEST(Controller, HoldingTheActionButtonStopsWalkingAndAReleasedSwingTurnsIdle) {
    Awake a;
    a.player().actBtnTouch = true;
    a.player().PS          = PS::ActionSwing;
    engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::W, true);
    a.run.Run(0.5, kFine);
    // Compared exactly and not with a margin: even one step of 0.047 must not happen while W is
    // down.
    EXPECT_EQ(a.at(), Vector3{}) << "no input is read while the button is held";
    EXPECT_TRUE(a.player().animation->IsPlaying("Attack"));
    // W is let go before the button, so that the last frame cannot start a walk and the only
    // change left to see is the swing turning to Idle.
    engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::W, false);
    a.run.Frame(kFine);
    a.player().actBtnTouch = false;
    a.run.Frame(kFine);
    EXPECT_EQ(a.player().PS, PS::Idle) << "a swing left over after the release";
    EXPECT_EQ(a.at(), Vector3{});
}

// The knob and the direction for a finger dragged from the centre to each offset (radius 150).
TEST(JoyStickRules, EightDirectionsAndTheKnobHeldWithinItsCircle) {
    // Equal eighths of a circle have edges at 22.5 and 67.5 degrees. 20 and 70 degrees lie 2.5
    // degrees outside the diagonal eighth, so each gives a single axis.
    const float c20 = std::cos(20.0f * 3.14159265f / 180.0f), s20 = std::sin(20.0f * 3.14159265f / 180.0f);
    const float c70 = std::cos(70.0f * 3.14159265f / 180.0f), s70 = std::sin(70.0f * 3.14159265f / 180.0f);
    const struct {
        Vector2 offset;
        // The direction carries no strength: an offset of 50 gives the same full 1 as one of 1000.
        float   xx, yy;
        // Up to length 150 the knob sits under the finger: (100, 100) is 141.4 long and stays.
        // Beyond that it is scaled back along the same line: (300, 400) is 500 long, times 0.3
        // gives (90, 120).
        Vector2 knob;
    } rows[] = {
        {{100.0f, 100.0f}, 1.0f, 1.0f, {100.0f, 100.0f}},
        {{50.0f * c20, 50.0f * s20}, 1.0f, 0.0f, {50.0f * c20, 50.0f * s20}},
        {{50.0f * c70, 50.0f * s70}, 0.0f, 1.0f, {50.0f * c70, 50.0f * s70}},
        {{-50.0f, 0.0f}, -1.0f, 0.0f, {-50.0f, 0.0f}},
        {{0.0f, -1000.0f}, 0.0f, -1.0f, {0.0f, -150.0f}},
        {{300.0f, 400.0f}, 1.0f, 1.0f, {90.0f, 120.0f}},
    };
    // One run serves all the rows, so a release that left the stick off its rest state would also
    // spoil the next row.
    Awake a;
    for (const auto& r : rows) {
        engine::UiDriver finger(engine::PointerButton::Touch, 0, kFine);
        finger.Press(StickCentre());
        finger.MoveTo(StickCentre() + r.offset);
        JoyStick& stick = Stick();
        EXPECT_TRUE(stick.draggingJoy);
        EXPECT_EQ(stick.xx, r.xx) << r.offset.x << "," << r.offset.y;
        EXPECT_EQ(stick.yy, r.yy) << r.offset.x << "," << r.offset.y;
        EXPECT_NEAR(KnobOffset().x, r.knob.x, 0.01f);
        EXPECT_NEAR(KnobOffset().y, r.knob.y, 0.01f);
        finger.Release();
        EXPECT_FALSE(stick.draggingJoy);
        EXPECT_EQ(stick.xx, 0.0f);
        EXPECT_EQ(stick.yy, 0.0f);
        EXPECT_EQ(stick.axis, Vector3{});
        EXPECT_NEAR(KnobOffset().Magnitude(), 0.0f, 1e-4f) << "the knob back at rest";
    }
    // The clamped rows of the table are worked out for this radius and must be changed along with
    // it.
    EXPECT_EQ(Stick().radius, 150.0f);
}

TEST(JoyStickRules, ADragToTheTopEdgeWalksTheWayTheScreenShowsAsUp) {
    Awake a;
    UIMngr::instance->openedWindow = true;
    engine::UiDriver finger(engine::PointerButton::Touch, 0, kFine);
    finger.Press(StickCentre());
    EXPECT_TRUE(Stick().draggingJoy);
    EXPECT_FALSE(UIMngr::instance->openedWindow) << "touching the stick closes the window";
    EXPECT_EQ(a.at(), Vector3{}) << "a finger on the centre gives no direction";
    // 160 is 10 beyond the knob's circle, so this also shows that steering goes on when the finger
    // has left it.
    finger.MoveTo(StickCentre() + Vector2{0.0f, 160.0f});
    EXPECT_EQ(Stick().yy, 1.0f);
    EXPECT_EQ(Stick().xx, 0.0f);
    // Read after the drag, so that steps taken while the finger was moving are not counted in the
    // 1 s walk.
    const Vector3 from = a.at();
    a.run.Run(1.0, kFine);
    EXPECT_NEAR(a.at().z - from.z, -3.0f, 0.05f) << "away from the camera, which looks along -z";
    EXPECT_NEAR(a.at().x, 0.0f, 1e-4f);
    EXPECT_EQ(a.player().PS, PS::Walk);
    finger.Release();
    a.run.Frame(kFine);
    const Vector3 stopped = a.at();
    a.run.Run(0.25, kFine);
    EXPECT_EQ(a.at(), stopped);
    EXPECT_EQ(a.player().PS, PS::Idle);
}

// Another finger already on the screen (touch 0) neither steers the stick nor lets it go; the
// mouse alone does not move it.
TEST(JoyStickRules, TheStickFollowsOnlyTheFingerThatPressedIt) {
    Awake            a;
    // The resting finger lands first, and the ids 3 and 7 differ from the order of landing. A
    // stick that took a touch's place in the list for its id would follow the wrong finger.
    engine::UiDriver resting(engine::PointerButton::Touch, 3, kFine);
    resting.Press(Vector2{1500.0f, 500.0f});
    engine::UiDriver finger(engine::PointerButton::Touch, 7, kFine);
    finger.Press(StickCentre());
    finger.MoveTo(StickCentre() + Vector2{-120.0f, 0.0f});
    EXPECT_EQ(Stick().xx, -1.0f);
    EXPECT_EQ(Stick().yy, 0.0f);
    resting.MoveTo(Vector2{1600.0f, 900.0f});
    EXPECT_EQ(Stick().xx, -1.0f) << "the resting finger's move is not the stick's";
    resting.Release();
    EXPECT_TRUE(Stick().draggingJoy) << "nor does its lifting let the stick go";
    finger.Release();
    EXPECT_FALSE(Stick().draggingJoy);

    engine::UiDriver mouse(engine::PointerButton::Left, 0, kFine);
    // 100 above the centre is within the radius of 150, a spot from which a finger would steer
    // upwards.
    mouse.Press(StickCentre() + Vector2{0.0f, 100.0f});
    EXPECT_FALSE(Stick().draggingJoy);
    mouse.Release();
}

TEST(Controller, ALoadedRunStartsWhereItWasSavedWithItsGaugesAndWalksAtOnce) {
    RunFixture run;
    SaveData   slot = RunFixture::SavedRun(0);
    // The place and the gauges all have different values, so two fields swapped in saving or
    // loading would be noticed.
    slot.playerPos  = {4.0f, 0.0f, -7.0f};
    slot.hp         = 90.25f;
    slot.hunger     = 60.5f;
    slot.heat       = 70.125f;
    slot.water      = 50.75f;
    slot.poo        = 33.3f;
    slot.growBeard  = true;
    // The slot is filled before the restart, so the loaded run that follows finds it.
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);
    PlayerCtrl& player = run.Player();
    EXPECT_EQ(player.transform().Position(), slot.playerPos);
    EXPECT_EQ(player.hp, slot.hp);
    EXPECT_EQ(player.hunger, slot.hunger);
    EXPECT_EQ(player.heat, slot.heat);
    EXPECT_EQ(player.water, slot.water);
    EXPECT_EQ(player.poo, slot.poo);
    EXPECT_EQ(player.hp_Max, 150.0f);
    EXPECT_EQ(player.speed, 3.0f);
    EXPECT_TRUE(player.beardObj->ActiveSelf());
    EXPECT_NEAR((player.transform().Forward() - Vector3{0.0f, 0.0f, -1.0f}).Magnitude(), 0.0f, 1e-4f)
        << "the model faces world +z";
    EXPECT_FALSE(player.animation->IsPlaying("GetUp"));
    EXPECT_TRUE(player.IsRoutineRunning("UpdateState"));

    // Saved again as it stands, the slot holds the same place and gauges.
    run.Game().CallSaveGame();
    // No frame runs between the start and the save, so no gauge can drain and the values are
    // compared exactly, even 33.3, which a float cannot hold exactly.
    const SaveData again = run.ReadSlot(0);
    EXPECT_EQ(again.playerPos, slot.playerPos);
    EXPECT_EQ(again.hp, slot.hp);
    EXPECT_EQ(again.hunger, slot.hunger);
    EXPECT_EQ(again.heat, slot.heat);
    EXPECT_EQ(again.water, slot.water);
    EXPECT_EQ(again.poo, slot.poo);
}

} // namespace
} // namespace vorrowdun
