// The sound manager: the catalogue on its named speakers, positional one-shots heard up to 16
// units from the player, the music's choice and fade between day, night and boss, and the loops.
#include "game/core/feedback/SoundMngr.h"

#include "engine/audio/Speaker.h"
#include "engine/core/Core.h"
#include "game/core/run/GameMngr.h"
#include "game/world/creatures/BossSystem.h"
#include "support/FeedbackFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::FeedbackScene;

// Calls the sound manager's play methods and reads the result in two places: the clip and state on
// the named speaker, and the mixer's running record of plays and stops. One-shots are dropped
// while the effects switch is off, whereas the music and the loops are paused and resumed. Which
// music fits is worked out from the run's night flag and the boss flag, so a case sets those first
// and then tells the manager that something changed. A music change is a stepped fade in game
// time, which is why many cases run frames before looking at the clip.
std::string ClipOf(const SoundMngr::Speaker& speaker) {
    return speaker->HasClip() ? speaker->Clip()->name : "";
}

TEST(SoundCatalogue, EachSoundPlaysItsClipOnItsSpeakerWhileEffectsAreOn) {
    using S = SoundMngr;
    // A row pairs a pointer to the play method with a pointer to the speaker member it should use,
    // so a single loop can call one and inspect the other on the same manager.
    const struct {
        void (S::*play)();
        S::Speaker S::AudioSpeakers::*speaker;
        const char*                   clip;
    } rows[] = {
        {&S::ButtonDownSound, &S::AudioSpeakers::UI, "ButtonDown"},
        {&S::ErrorSound, &S::AudioSpeakers::UI, "Error"},
        {&S::OpenWindowSound, &S::AudioSpeakers::UI, "OnWindow"},
        {&S::SelectSlotSound, &S::AudioSpeakers::UI, "SelectSlot"},
        {&S::EndDragSlotSound, &S::AudioSpeakers::UI, "EndDragSlot"},
        {&S::BreakeSound, &S::AudioSpeakers::UI, "WeaponBreak"},
        {&S::SuccessSound, &S::AudioSpeakers::popUp, "Success"},
        {&S::WarningSound, &S::AudioSpeakers::popUp, "Warning"},
        {&S::BigWarningSound, &S::AudioSpeakers::popUp, "BigWarning"},
        {&S::OnAddActBtnSound, &S::AudioSpeakers::popUp, "OnAddActBtn"},
        {&S::GetCoinSound, &S::AudioSpeakers::popUp, "GetCoin"},
        {&S::HpUpSound, &S::AudioSpeakers::popUp, "HpUp"},
        {&S::UpgradeSound, &S::AudioSpeakers::gameEvent, "Upgrade"},
        {&S::GetNewModeSound, &S::AudioSpeakers::gameEvent, "GetNewMode"},
        {&S::WolfHowlSound, &S::AudioSpeakers::gameEvent, "WolfHowl"},
        {&S::WhiteAnts, &S::AudioSpeakers::gameEvent, "WhiteAnts"},
        {&S::GameOverSound, &S::AudioSpeakers::gameEvent, "GameOver"},
        {&S::NaturalHurt, &S::AudioSpeakers::action, "NaturalHurt"},
        {&S::TreeDeath, &S::AudioSpeakers::action, "TreeDeath"},
        {&S::RockDeath, &S::AudioSpeakers::action, "RockDeath"},
        {&S::GrassDeath, &S::AudioSpeakers::action, "GrassDeath"},
        {&S::FinishBuild, &S::AudioSpeakers::action, "FinishBuild"},
        {&S::WaterBrust, &S::AudioSpeakers::action, "WaterBurst"},
        {&S::PutInWater, &S::AudioSpeakers::action, "InWater"},
        {&S::PutOutWater, &S::AudioSpeakers::action, "OutWater"},
        {&S::OpenDoorSound, &S::AudioSpeakers::action, "OpenDoor"},
        {&S::CampfireSmoke, &S::AudioSpeakers::action, "CampfireSmoke"},
        {&S::FlushToilet, &S::AudioSpeakers::action, "Toilet"},
        {&S::WaterPurifier, &S::AudioSpeakers::action, "WaterPurifier"},
        {&S::AnvilPurifier, &S::AudioSpeakers::action, "Anvil"},
        {&S::SpellStart, &S::AudioSpeakers::action, "Spell"},
        {&S::CallBossSpellSound, &S::AudioSpeakers::action, "CallBossSpell"},
        {&S::BoneExtractStart, &S::AudioSpeakers::action, "BoneExtract"},
    };
    FeedbackScene scene;
    SoundMngr&    sound = *scene.sound;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.clip);
        const SoundMngr::Speaker& speaker = sound.speakers.*r.speaker;
        // Taken as a difference because the mixer's record may already hold plays from the scene's
        // start.
        const int                 before  = FeedbackScene::Mixer().Count(r.clip);
        (sound.*r.play)();
        EXPECT_EQ(ClipOf(speaker), r.clip);
        EXPECT_TRUE(speaker->IsPlaying());
        EXPECT_EQ(FeedbackScene::Mixer().Count(r.clip), before + 1);
        // The clip alone would not show where the sound came out; the last recorded play names the
        // speaker's own object.
        EXPECT_EQ(FeedbackScene::Mixer().Plays().back().speaker, speaker->gameObject().Name());

        // The same method is called again with the switch off, and the switch is put back on so
        // that the next row starts audible.
        sound.OnFXSound(false);
        (sound.*r.play)();
        EXPECT_EQ(FeedbackScene::Mixer().Count(r.clip), before + 1) << "sound effects off: nothing plays";
        sound.OnFXSound(true);
    }
}

TEST(SoundCatalogue, ANewerSoundOnTheSameSpeakerCutsTheOneBefore) {
    FeedbackScene scene;
    scene.sound->ButtonDownSound();
    // No frame runs between the two sounds, so the first is still playing and must be stopped
    // exactly once to make room.
    const int stops = FeedbackScene::Mixer().Stops();
    scene.sound->ErrorSound();
    EXPECT_EQ(ClipOf(scene.sound->speakers.UI), "Error");
    EXPECT_EQ(FeedbackScene::Mixer().Stops(), stops + 1);
}

TEST(PositionalSound, ItFadesWithDistanceAndIsDroppedBeyondSixteenUnits) {
    // Volume falls in a straight line, 1 - distance / 16: 8 units give 0.5. At exactly 16 the
    // sound is still played, at volume 0; beyond that it does not reach the mixer at all.
    const struct {
        float distance;
        bool  played;
        float volume;
    } rows[] = {{0.0f, true, 1.0f}, {8.0f, true, 0.5f}, {16.0f, true, 0.0f}, {16.1f, false, 0.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.distance);
        FeedbackScene scene;
        // Standing away from the origin shows that distance is measured from the player. Measured
        // from the origin, the first row would be about 3.6 units off and come out near 0.77
        // instead of 1.
        scene.playerObject->transform().SetPosition({2.0f, 0.0f, 3.0f});
        const int before = FeedbackScene::Mixer().Count("TowerBulletA");
        scene.sound->Play3DSound(scene.sound->towerBulletA, {2.0f, 0.0f, 3.0f + r.distance});
        ASSERT_EQ(FeedbackScene::Mixer().Count("TowerBulletA"), before + (r.played ? 1 : 0));
        if (r.played) {
            EXPECT_FLOAT_EQ(FeedbackScene::Mixer().Plays().back().volume, r.volume);
        }
    }
}

TEST(PositionalSound, TheFirstIdleSpeakerTakesItAndSpeakerZeroWhenAllAreBusy) {
    FeedbackScene scene;
    SoundMngr&    sound = *scene.sound;
    ASSERT_EQ(sound.sfxSpeakers.size(), 4u);
    std::vector<std::string> used;
    // Five plays without a frame between them, so none can finish. The first four fill the
    // speakers in order and the fifth has to cut in on SFX0.
    for (int i = 0; i < 5; ++i) {
        sound.PlayForceSound(sound.cannonBulletA);
        used.push_back(FeedbackScene::Mixer().Plays().back().speaker);
    }
    EXPECT_EQ(used, (std::vector<std::string>{"SFX0", "SFX1", "SFX2", "SFX3", "SFX0"}));
    sound.OnFXSound(false);
    const int before = FeedbackScene::Mixer().Count("CannonBulletA");
    // PlayForceSound takes no position and so skips the distance test, but it obeys the effects
    // switch as Play3DSound does.
    sound.PlayForceSound(sound.cannonBulletA);
    sound.Play3DSound(sound.cannonBulletA, {});
    EXPECT_EQ(FeedbackScene::Mixer().Count("CannonBulletA"), before);
}

// ---------------------------------------------------------------- music

// Runs frames until the music has settled, recording every volume the music speaker takes.
std::vector<float> FadeVolumes(FeedbackScene& scene, int frames) {
    std::vector<float> volumes;
    for (int i = 0; i < frames; ++i) {
        // The volume is read before the frame runs, so the first entry is what the caller's last
        // action left behind. Repeated values are merged, which makes the list one of changes and
        // not of frames.
        const float v = scene.sound->speakers.BGM->Volume();
        if (volumes.empty() || volumes.back() != v) volumes.push_back(v);
        scene.Run(1);
    }
    return volumes;
}

TEST(Music, TheRunStartsWithTheDayMusicOnceThePauseButtonAppliesTheSwitches) {
    FeedbackScene scene;
    // Nothing has asked for music yet in this case; building the scene alone must have brought the
    // day music on.
    EXPECT_EQ(ClipOf(scene.sound->speakers.BGM), "Music_DayForest");
    EXPECT_TRUE(scene.sound->speakers.BGM->IsPlaying());
}

TEST(Music, AFadeStepsDownInTwentiethsThenBringsTheNewMusicAtFullVolume) {
    // From 1.0 the steps are 0.95 down to 0.05, which is 19; from 0.5 they are 0.45 down to 0.05,
    // which is 9. Adding silence and the return to full gives 21 and 11 recorded values.
    const struct {
        float start;
        int   steps;
    } rows[] = {{1.0f, 19}, {0.5f, 9}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.start);
        FeedbackScene scene;
        scene.sound->speakers.BGM->SetVolume(r.start);
        // ChangeBGM takes no argument; the flag has to be set for it to find the night music.
        scene.run->isNight = true;
        scene.sound->ChangeBGM();
        // One frame of 0.125 s per 0.1 s step.
        const std::vector<float> volumes = FadeVolumes(scene, r.steps + 8);
        // The first entry is already one step down, so ChangeBGM takes that step itself and does
        // not wait for a frame.
        ASSERT_EQ(static_cast<int>(volumes.size()), r.steps + 2) << "each step, then silence, then full";
        for (int i = 0; i < r.steps; ++i)
            EXPECT_NEAR(volumes[static_cast<std::size_t>(i)], r.start - 0.05f * static_cast<float>(i + 1),
                        1e-5f);
        // Compared exactly, unlike the steps: the fade ends on a true 0 and not on what repeated
        // subtraction of 0.05 leaves over.
        EXPECT_EQ(volumes[static_cast<std::size_t>(r.steps)], 0.0f);
        // The new music comes in at 1.0 even in the row that began at 0.5; the old volume is not
        // restored.
        EXPECT_EQ(volumes.back(), 1.0f);
        EXPECT_EQ(ClipOf(scene.sound->speakers.BGM), "Music_Night");
        EXPECT_TRUE(scene.sound->speakers.BGM->IsPlaying());
    }
}

TEST(Music, NightBossAndMorningSwitchInTheirOrder) {
    FeedbackScene scene;
    SoundMngr&    sound = *scene.sound;
    // Forty frames are 5 s, about twice what a fade from full volume needs.
    const auto    fade  = [&] { scene.Run(40); };

    scene.run->isNight = true; // nightfall
    sound.ChangeBGM();
    fade();
    EXPECT_EQ(ClipOf(sound.speakers.BGM), "Music_Night");

    scene.boss->calledBoss = true; // a boss summoned at night
    sound.OnOffBossBGSound();
    fade();
    EXPECT_EQ(ClipOf(sound.speakers.BGM), "Music_Boss");

    scene.run->isNight = false; // morning during the fight: the boss music plays on
    sound.ChangeBGM();
    // A fade would have dropped the volume to 0.95 within the call, so 1.0 here means that none
    // was begun, not merely that it ended on the same music.
    EXPECT_EQ(sound.speakers.BGM->Volume(), 1.0f);
    fade();
    EXPECT_EQ(ClipOf(sound.speakers.BGM), "Music_Boss");

    // Night has passed meanwhile, so the end of the fight must lead to the day music and not back
    // to what played before the boss.
    scene.boss->calledBoss = false; // the fight ends by day
    sound.OnOffBossBGSound();
    fade();
    EXPECT_EQ(ClipOf(sound.speakers.BGM), "Music_DayForest");
    EXPECT_TRUE(sound.speakers.BGM->IsPlaying());
}

TEST(Music, MusicSwitchedOffMidFadeStaysOffAndComesBackFitting) {
    FeedbackScene scene;
    SoundMngr&    sound = *scene.sound;
    scene.run->isNight  = true;
    sound.ChangeBGM();
    // Five frames in, the volume is near 0.7 and the fade still has its change of clip ahead of
    // it.
    scene.Run(5);
    sound.OnBGM(false);
    // Long enough for a fade left running to reach its end and start the night music. Volume 1.0
    // below shows that switching off also undid the half-finished steps.
    scene.Run(40);
    EXPECT_FALSE(sound.speakers.BGM->IsPlaying());
    EXPECT_EQ(sound.speakers.BGM->Volume(), 1.0f);

    sound.ChangeBGM(); // music off: no fade
    sound.OnOffBossBGSound();
    scene.Run(40);
    EXPECT_FALSE(sound.speakers.BGM->IsPlaying());

    // The boss flag changes while music is off. Switching on chooses the clip afresh and at once,
    // so no frame is needed before the checks.
    scene.boss->calledBoss = true;
    sound.OnBGM(true);
    EXPECT_EQ(ClipOf(sound.speakers.BGM), "Music_Boss");
    EXPECT_TRUE(sound.speakers.BGM->IsPlaying());
    EXPECT_EQ(sound.speakers.BGM->Volume(), 1.0f);
}

TEST(Music, AFadeStandsStillWhileTheGameIsPaused) {
    FeedbackScene scene;
    scene.run->isNight = true;
    scene.sound->ChangeBGM();
    scene.Run(3);
    const float volume = scene.sound->speakers.BGM->Volume();
    // The fade's waits are in game time: 100 frames at scale 0 must not take one further step, and
    // the same fade then goes on to its end.
    engine::Time::SetScale(0.0f);
    scene.Run(100);
    EXPECT_EQ(scene.sound->speakers.BGM->Volume(), volume);
    engine::Time::SetScale(1.0f);
    scene.Run(40);
    EXPECT_EQ(ClipOf(scene.sound->speakers.BGM), "Music_Night");
}

// ---------------------------------------------------------------- loops

TEST(Loops, RainBegunWithEffectsOffStaysSilentForThatRain) {
    FeedbackScene scene;
    SoundMngr&    sound   = *scene.sound;
    auto&         weather = sound.speakers.Weather;
    ASSERT_EQ(ClipOf(weather), "Raining");

    sound.OnFXSound(false);
    // The start of rain is ignored while effects are off, so the raining flag stays false and
    // there is nothing for the switch to bring back.
    sound.OnRainingSound(true);
    sound.OnFXSound(true);
    EXPECT_FALSE(sound.raining);
    EXPECT_FALSE(weather->IsPlaying());
    // Ends the silent rain, so that the next call counts as a new one.
    sound.OnRainingSound(false);

    sound.OnRainingSound(true); // the next rain
    EXPECT_TRUE(weather->IsPlaying());
    // Switched off during a rain that was heard, the loop is only paused, which lets the switch
    // resume it. The end of the rain stops it for good.
    sound.OnFXSound(false);
    EXPECT_TRUE(weather->Paused());
    sound.OnFXSound(true);
    EXPECT_TRUE(weather->IsPlaying());
    sound.OnRainingSound(false);
    EXPECT_FALSE(weather->IsPlaying());
}

TEST(Loops, TheReelFollowsTheEffectsSwitchAndStoppingFishingClearsIt) {
    FeedbackScene scene;
    SoundMngr&    sound = *scene.sound;
    auto&         loop  = sound.speakers.Loop;
    sound.FishingBrakeSound(true);
    EXPECT_EQ(ClipOf(loop), "FishingBrake");
    EXPECT_TRUE(loop->IsPlaying());
    sound.OnFXSound(false);
    EXPECT_TRUE(loop->Paused());
    sound.OnFXSound(true);
    EXPECT_TRUE(loop->IsPlaying());
    sound.OnFXSound(false);
    // Stopped while already paused by the switch. The clip has to go too, or turning effects back
    // on would resume a reel nobody is using.
    sound.FishingBrakeSound(false);
    EXPECT_FALSE(loop->HasClip());
    EXPECT_FALSE(loop->IsPlaying());
    sound.OnFXSound(true);
    EXPECT_FALSE(loop->IsPlaying());
}

} // namespace
} // namespace vorrowdun
