// The player's own sounds on its two speakers, the footstep dust, the blinking face and the
// camera that follows the player.
#include "engine/audio/Speaker.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/FaceBlinkUV.h"
#include "game/core/player/PlayerAudioCtrl.h"
#include "game/core/player/PlayerCtrl.h"
#include "support/RunFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::RunFixture;
using PS = PlayerCtrl::PlayerState;

// The audio control sits on the player's first child, not on the player object, so a change in the
// order of the children breaks the sound tests here. Neither the child nor the component is
// checked for null.
PlayerAudioCtrl& Audio(const RunFixture& run) {
    return *run.Player().transform().GetChild(0)->gameObject().GetComponent<PlayerAudioCtrl>();
}

// The clip a speaker plays now, or "" when it is silent.
std::string Playing(const engine::Ref<engine::Speaker>& speaker) {
    // A missing speaker, a stopped one and one without a clip give the same "", so an expected ""
    // does not tell which of the three it was.
    return speaker && speaker->IsPlaying() && speaker->Clip() ? speaker->Clip()->name : "";
}

// Each row gets a new run, so a clip left playing by one row cannot be taken for the result of the
// next. The clips are read straight after the action, with no frame in between that could end
// them.
TEST(PlayerSound, EachSoundCutsItsOwnSpeakerOnlyAndIgnoresTheEffectsSwitch) {
    const struct {
        const char*                           what;
        std::function<void(PlayerAudioCtrl&)> act;
        // The clip names expected on speakerA and speakerB, with "" for a silent one.
        const char*                           a;
        const char*                           b;
    } rows[] = {
        {"a hurt during a step",
         [](PlayerAudioCtrl& p) {
             // The step plays on speaker A and the hurt on speaker B, so both are still heard.
             p.WalkLeft();
             p.HurtSound();
         },
         "Player_WalkLeft", "Player_Hurt"},
        {"eating cuts the step",
         [](PlayerAudioCtrl& p) {
             // Step and meal share speaker A, so the later clip replaces the earlier.
             p.WalkRight();
             p.EatSound();
         },
         "Player_Eat", ""},
        {"poo cuts the cough",
         [](PlayerAudioCtrl& p) {
             p.CoughSound();
             p.PooSound();
         },
         "", "Player_Poo"},
        {"sound effects off",
         [](PlayerAudioCtrl& p) {
             SoundMngr::instance->OnFXSound(false);
             p.DeadSound();
         },
         "Player_Death", ""},
        {"a hit while fishing with the line out",
         [](PlayerAudioCtrl& p) {
             // The state alone is not enough: the swing is heard while fishing only if the fishing
             // flag is set too. The next row keeps the state without the flag and expects silence.
             p.playerCtrl->PS      = PS::Fishing;
             p.playerCtrl->fishing = true;
             p.CheckSwingSound();
         },
         "Player_Swing", ""},
        {"a hit while fishing, the line reeled in",
         [](PlayerAudioCtrl& p) {
             p.playerCtrl->PS = PS::Fishing;
             p.CheckSwingSound();
         },
         "", ""},
        {"a hit while idle", [](PlayerAudioCtrl& p) { p.CheckSwingSound(); }, "Player_Swing", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RunFixture run;
        run.StartAwake();
        PlayerAudioCtrl& audio = Audio(run);
        r.act(audio);
        EXPECT_EQ(Playing(audio.speakerA), r.a);
        EXPECT_EQ(Playing(audio.speakerB), r.b);
    }
}

TEST(PlayerSound, TheEndOfFishingReelsInAndIdles) {
    RunFixture run;
    run.StartAwake();
    // State and flag are set by hand instead of casting a line, as EndFishing has to clear both of
    // them.
    run.Player().PS      = PS::Fishing;
    run.Player().fishing = true;
    Audio(run).EndFishing();
    EXPECT_FALSE(run.Player().fishing);
    EXPECT_EQ(run.Player().PS, PS::Idle);
}

// Six dusts for all the steps: a seventh step while all six show raises none, and the pool
// does not grow for the steps.
TEST(PlayerSound, SevenQuickStepsShowSixDusts) {
    RunFixture run;
    run.StartAwake();
    // A reference to the pool's own list, so the size read again after the steps would show any
    // growth.
    const auto& dusts = EffectMngr::instance->effectPoolList[PlayerAudioCtrl::kFootDustPool]->objectPool;
    ASSERT_EQ(dusts.size(), 6u);
    // No time passes between the steps, so none of the six dusts has expired when the seventh step
    // asks for one.
    for (int step = 0; step < 7; ++step) Audio(run).WalkLeft();
    int shown = 0;
    for (const auto& dust : dusts) shown += dust->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(dusts.size(), 6u);
    run.Run(1.0);
    for (const auto& dust : dusts) EXPECT_FALSE(dust->ActiveSelf()) << "each goes after its life time";
}

// Open eyes at texture offset (0, 0), closed at (0, 0.5): closed for 0.05 s after a whole number of
// seconds drawn from 2 to 6.
TEST(Face, TheEyesBlinkAfterWholeSecondsAndStayClosedInDeath) {
    // 1/64 s is exact in binary, so the frames add up without rounding and 128 of them are exactly
    // 2 s.
    constexpr double kFine = 1.0 / 64.0;
    RunFixture       run;
    run.StartRun(0, 0);
    run.AwaitWakeUp();
    FaceBlinkUV&            face     = *run.Player().faceBlinkUV;
    const engine::Material& material = *face.gameObject().GetComponent<engine::Renderer>()->GetMaterial();
    // The offset is read anew at each call, so the lambda follows the blinking.
    const auto closed = [&] { return material.MainTextureOffset() == engine::Vector2{0.0f, 0.5f}; };

    face.StartFaceBlink(false);
    EXPECT_TRUE(closed());
    // Ten seconds outlast the longest wait of 6 s, so a blink loop left running would have had
    // time to open the eyes.
    run.Run(10.0);
    EXPECT_TRUE(closed()) << "dead eyes stay closed";

    // The draws are scripted before the blinking starts, because the first wait already uses the
    // 2. The second wait then uses the 6.
    engine::Random::ScriptInts({2, 6});
    face.StartFaceBlink(true);
    EXPECT_FALSE(closed()) << "open at once";
    const struct {
        int  frames; // of 1/64 s since the eyes opened
        // The first wait of 2 s ends at frame 128. 0.05 s is 3.2 frames, so the eyes are still
        // closed at 131 and open at 132. The second wait of 6 s is 384 frames, and 132 + 384 =
        // 516.
        bool closed;
    } rows[] = {{127, false}, {128, true}, {131, true}, {132, false}, {515, false}, {516, true}};
    int done = 0;
    for (const auto& r : rows) {
        // The rows count frames from the opening of the eyes, so just the difference to the row
        // before is run: 127, 1, 3, 1, 383 and 1.
        run.Run((r.frames - done) * kFine, kFine);
        done = r.frames;
        EXPECT_EQ(closed(), r.closed) << "after " << r.frames << " frames";
    }
}

TEST(Camera, KeepsItsSceneOffsetFromThePlayerWithoutTurning) {
    RunFixture run;
    run.StartAwake();
    engine::Transform&       camera   = engine::FindWithTag("MainCamera")->GetTransform();
    const engine::Quaternion rotation = camera.Rotation();
    const engine::Vector3    offset   = camera.Position() - run.Player().transform().Position();
    EXPECT_EQ(offset, (engine::Vector3{0.0f, 14.0f, 12.0f}));
    run.Player().transform().SetPosition({5.0f, 0.0f, -3.0f});
    // Moving the player does not move the camera by itself; it catches up in the next frame. The
    // offset (0, 14, 12) added to (5, 0, -3) gives (5, 14, 9).
    run.Frame();
    EXPECT_EQ(camera.Position(), (engine::Vector3{5.0f, 14.0f, 9.0f}));
    EXPECT_EQ(camera.Rotation(), rotation);
}

} // namespace
} // namespace vorrowdun
