// The marker that spins and breathes, and the lobby's sound manager.
#include "engine/audio/Speaker.h"
#include "engine/core/Core.h"
#include "game/core/feedback/CircleSlashRotate.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/scenes/FeedbackScene.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

// Checks two components that need little around them: a marker that turns and scales itself on
// each engine tick, and the sound manager built into a registered lobby scene. The marker is
// compared frame by frame with worked values. The sound manager has one switch for music and one
// for effects, and its speakers show what was let through.
TEST(CircleSlashRotate, ItTurnsSevenDegreesASecondAndBreathesBetweenNineTenthsAndOne) {
    engine::Engine      e;
    engine::GameObject& marker = engine::CreateObject("Marker");
    CircleSlashRotate&  circle = marker.AddComponent<CircleSlashRotate>();
    // Frames of 0.25 s: 0.0375 a frame, turning at or past the ends.
    const float scales[] = {0.9625f, 0.925f, 0.8875f, 0.9f, 0.9375f, 0.975f, 1.0125f, 1.0f, 0.9625f};
    // The scale may overshoot for one frame and is then set to the end itself: 0.8875, then 0.9,
    // then up by 0.0375 again. Turning adds 7 x 0.25 = 1.75 degrees a frame, 15.75 after nine.
    for (int f = 0; f < 9; ++f) {
        SCOPED_TRACE(f);
        e.Tick(0.25);
        EXPECT_NEAR(circle.scaleCount, scales[f], 1e-5f);
        EXPECT_EQ(marker.transform().LocalScale(),
                  (engine::Vector3{circle.scaleCount, circle.scaleCount, 1.0f}));
        EXPECT_NEAR(circle.rotateCount, 1.75f * static_cast<float>(f + 1), 1e-4f);
    }
    circle.SetEnabled(false);
    e.Tick(0.25);
    EXPECT_NEAR(circle.scaleCount, scales[8], 1e-5f) << "switched off, it stands still";
}

TEST(LobbySoundMngr, ItsMusicFollowsTheSwitchAndItsSoundsPlayOnlyWhileEffectsAreOn) {
    engine::Engine e;
    engine::RegisterScene(1, "Lobby", [] { BuildLobbySoundMngr(); });
    engine::LoadSceneNow(1);
    LobbySoundMngr& lobby = *engine::FindComponent<LobbySoundMngr>();
    EXPECT_FALSE(lobby.speakerBGM->IsPlaying()) << "nothing plays before the settings switch it on";
    lobby.OnBGM(true);
    EXPECT_TRUE(lobby.speakerBGM->IsPlaying());
    EXPECT_EQ(lobby.speakerBGM->Clip()->name, "Music_Lobby");
    lobby.OnBGM(false);
    EXPECT_TRUE(lobby.speakerBGM->Paused());

    lobby.UpgradeSound();
    EXPECT_EQ(lobby.speakerB->Clip()->name, "Upgrade");
    lobby.OnFXSound(false);
    lobby.CoinSound();
    // Upgrade used speakerB, so speakerA is still untouched and an empty clip proves the coin
    // sound was dropped.
    EXPECT_FALSE(lobby.speakerA->HasClip());
}

} // namespace
} // namespace vorrowdun
