/*
 * Sounds leave here in three ways: catalogue methods put their clip on a fixed named speaker,
 * positional and forced one-shots borrow an idle speaker from a pool, and the music, rain and reel
 * loops keep a speaker of their own. The onFXSound switch is checked when an effect starts, and
 * changing it pauses or resumes the running loops. Music changes go through FadeBGM, which picks
 * the next clip only once the old one is silent. OnStart has to run before rain or positional
 * sounds, since it loads the rain clip and finds the player.
 */
#include "game/core/feedback/SoundMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/run/GameMngr.h"
#include "game/data/FindTagged.h"
#include "game/world/creatures/BossSystem.h"

namespace vorrowdun {

engine::Ref<SoundMngr> SoundMngr::instance;

// The first manager created keeps the static reference; a later one leaves it alone while it is
// still set.
void SoundMngr::OnCreate() {
    if (!instance) instance = this;
}

void SoundMngr::OnStart() {
    mapMngr = TaggedComponent<MapMngr>("MapMngr");
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = player->transform();
    // The rain clip is loaded once here, so OnRainingSound only has to play or stop the speaker.
    if (speakers.Weather) speakers.Weather->SetClip(rainingSound);
    // With a reach of 16 units each unit of distance costs 1/16, or 0.0625, of the volume.
    volumePerDis = 1.0f / maxDistance;
}

// ---------------------------------------------------------------- music

SoundMngr::Clip SoundMngr::MusicChoice() const {
    // The boss is tested before the night, so a boss fight at night keeps the boss track.
    if (BossSystem::instance && BossSystem::instance->calledBoss) return bossBGSound;
    if (GameMngr::instance && GameMngr::instance->isNight) return nightSound;
    return mapMngr ? mapMngr->dayTimeSound : Clip{};
}

void SoundMngr::OnBGM(bool on) {
    onMusic = on;
    if (!speakers.BGM) return;
    if (on) {
        // The clip is chosen afresh on switching on, because day, night or boss may have changed
        // while the music was off.
        speakers.BGM->SetClip(MusicChoice());
        speakers.BGM->Play();
    } else {
        speakers.BGM->Pause();
    }
}

void SoundMngr::ChangeBGM() {
    // The boss music plays on through nightfall and morning.
    if (onMusic && !(BossSystem::instance && BossSystem::instance->calledBoss))
        StartRoutine("FadeBGM", FadeBGM());
}

void SoundMngr::OnOffBossBGSound() {
    // Unlike ChangeBGM this also fades while a boss is called, so it can bring in the boss track
    // as well as end it.
    if (onMusic) StartRoutine("FadeBGM", FadeBGM());
}

engine::Routine SoundMngr::FadeBGM() {
    if (!speakers.BGM) co_return;
    // The fade starts from the volume in use. From 1.0, steps of 0.05 every 0.1 s take about two
    // seconds to reach silence.
    fadeCount = speakers.BGM->Volume();
    for (;;) {
        fadeCount -= fadeSpeed;
        // Leaving before SetVolume keeps a negative volume from reaching the speaker; zero is set
        // after the loop.
        if (fadeCount <= 0.0f) break;
        speakers.BGM->SetVolume(fadeCount);
        co_await engine::WaitSeconds(fadeWaitSecond);
    }
    speakers.BGM->SetVolume(0.0f);
    speakers.BGM->Stop();
    co_await engine::WaitSeconds(0.4f);
    // The choice is made after the fade and the 0.4 s pause, so it follows the boss and night
    // flags as they stand now, not as they were when the fade was asked for.
    speakers.BGM->SetClip(MusicChoice());
    speakers.BGM->SetVolume(1.0f);
    // Music switched off while the fade ran stays off; switching it on plays the fitting clip.
    if (onMusic) speakers.BGM->Play();
}

// ---------------------------------------------------------------- switches and loops

void SoundMngr::OnFXSound(bool on) {
    onFXSound = on;
    if (on) {
        // The raining flag remembers that the loop was merely paused, so the rain resumes only if
        // it has not ended meanwhile.
        if (raining && speakers.Weather) speakers.Weather->Play();
        // A clip on the loop speaker means the reel is in use; FishingBrakeSound clears it when
        // the reel stops.
        if (speakers.Loop && speakers.Loop->HasClip()) speakers.Loop->Play();
    } else {
        if (raining && speakers.Weather) speakers.Weather->Pause();
        if (speakers.Loop && speakers.Loop->HasClip()) speakers.Loop->Pause();
    }
}

void SoundMngr::OnVibrate(bool on) {
    onVibrate = on;
}

void SoundMngr::OnRainingSound(bool on) {
    if (on) {
        if (!onFXSound) return;
        raining = true;
        if (speakers.Weather) speakers.Weather->Play();
    } else {
        // Stopping is not tied to the sound switch, so rain that ends while effects are off does
        // not return when they are switched on.
        raining = false;
        if (speakers.Weather) speakers.Weather->Stop();
    }
}

void SoundMngr::FishingBrakeSound(bool on) {
    if (!speakers.Loop) return;
    if (on) {
        if (!onFXSound) return;
        speakers.Loop->SetClip(fishingBrake);
        speakers.Loop->Play();
    } else {
        // Removing the clip keeps OnFXSound from restarting a reel loop that has finished.
        speakers.Loop->SetClip(std::nullopt);
        speakers.Loop->Stop();
    }
}

// ---------------------------------------------------------------- one-shots

engine::Speaker* SoundMngr::IdleSfxSpeaker() const {
    for (const Speaker& s : sfxSpeakers)
        if (s && !s->IsPlaying()) return s.Get();
    // When every speaker is busy the first one is used, so the request still gets a speaker.
    return sfxSpeakers.empty() ? nullptr : sfxSpeakers.front().Get();
}

void SoundMngr::Play3DSound(const Clip& sound, engine::Vector3 pos) {
    if (!onFXSound || !sound || !playerTr) return;
    const float d = engine::Distance(pos, playerTr->Position());
    if (d > maxDistance) return;
    // The volume falls in a straight line: at 4 units it is 1 - 4 * 0.0625 = 0.75, and at exactly
    // 16 units it is 0.
    if (engine::Speaker* speaker = IdleSfxSpeaker()) speaker->PlayOneShot(*sound, 1.0f - d * volumePerDis);
}

void SoundMngr::PlayForceSound(const Clip& sound) {
    if (!onFXSound || !sound) return;
    if (engine::Speaker* speaker = IdleSfxSpeaker()) speaker->PlayOneShot(*sound, 1.0f);
}

void SoundMngr::PlayCatalogued(Speaker& speaker, const Clip& clip) {
    if (!onFXSound || !speaker) return;
    speaker->SetClip(clip);
    speaker->Play();
}

// clang-format off
void SoundMngr::ButtonDownSound()    { PlayCatalogued(speakers.UI,        buttonDown); }
void SoundMngr::ErrorSound()         { PlayCatalogued(speakers.UI,        error); }
void SoundMngr::OpenWindowSound()    { PlayCatalogued(speakers.UI,        onWindow); }
void SoundMngr::SelectSlotSound()    { PlayCatalogued(speakers.UI,        seletSolt); }
void SoundMngr::EndDragSlotSound()   { PlayCatalogued(speakers.UI,        endDragSlot); }
void SoundMngr::BreakeSound()        { PlayCatalogued(speakers.UI,        weaponBreak); }
// Sounds interrupt one another only within a speaker: a coin sound cuts off a warning on popUp,
// but leaves a button sound on UI playing.
void SoundMngr::SuccessSound()       { PlayCatalogued(speakers.popUp,     success); }
void SoundMngr::WarningSound()       { PlayCatalogued(speakers.popUp,     warning); }
void SoundMngr::BigWarningSound()    { PlayCatalogued(speakers.popUp,     bigWarning); }
void SoundMngr::OnAddActBtnSound()   { PlayCatalogued(speakers.popUp,     onAddActBtn); }
void SoundMngr::GetCoinSound()       { PlayCatalogued(speakers.popUp,     getCoin); }
void SoundMngr::HpUpSound()          { PlayCatalogued(speakers.popUp,     hpUp); }
void SoundMngr::UpgradeSound()       { PlayCatalogued(speakers.gameEvent, upgrade); }
void SoundMngr::GetNewModeSound()    { PlayCatalogued(speakers.gameEvent, getNewMode); }
void SoundMngr::WolfHowlSound()      { PlayCatalogued(speakers.gameEvent, wolfHowl); }
void SoundMngr::WhiteAnts()          { PlayCatalogued(speakers.gameEvent, whiteAnts); }
void SoundMngr::GameOverSound()      { PlayCatalogued(speakers.gameEvent, gameOver); }
void SoundMngr::NaturalHurt()        { PlayCatalogued(speakers.action,    naturalHurt); }
void SoundMngr::TreeDeath()          { PlayCatalogued(speakers.action,    treeDeath); }
void SoundMngr::RockDeath()          { PlayCatalogued(speakers.action,    rockDeath); }
void SoundMngr::GrassDeath()         { PlayCatalogued(speakers.action,    grassDeath); }
void SoundMngr::FinishBuild()        { PlayCatalogued(speakers.action,    finishBuild); }
void SoundMngr::WaterBrust()         { PlayCatalogued(speakers.action,    waterBurst); }
void SoundMngr::PutInWater()         { PlayCatalogued(speakers.action,    inWater); }
void SoundMngr::PutOutWater()        { PlayCatalogued(speakers.action,    outWater); }
void SoundMngr::OpenDoorSound()      { PlayCatalogued(speakers.action,    openDoor); }
void SoundMngr::CampfireSmoke()      { PlayCatalogued(speakers.action,    campfireSmoke); }
void SoundMngr::FlushToilet()        { PlayCatalogued(speakers.action,    toilet); }
void SoundMngr::WaterPurifier()      { PlayCatalogued(speakers.action,    waterPurifier); }
void SoundMngr::AnvilPurifier()      { PlayCatalogued(speakers.action,    anvil); }
void SoundMngr::SpellStart()         { PlayCatalogued(speakers.action,    spell); }
void SoundMngr::CallBossSpellSound() { PlayCatalogued(speakers.action,    callBossSpell); }
void SoundMngr::BoneExtractStart()   { PlayCatalogued(speakers.action,    boneExtract); }
// clang-format on

} // namespace vorrowdun
