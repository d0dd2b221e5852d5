// The sound manager of a run: the named speakers, one method per sound effect, the music with
// its choice between day, night and boss tracks and the fade between them, the rain and reel
// loops, positional one-shots that fall silent beyond 16 units from the player, and the music,
// sound-effect and vibration switches.
#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/core/run/MapMngr.h"

#include <optional>
#include <vector>

namespace vorrowdun {

class SoundMngr : public engine::Component {
public:
    using Clip    = std::optional<engine::SoundClip>;
    using Speaker = engine::Ref<engine::Speaker>;

    // The nine named speakers (scene data).
    struct AudioSpeakers {
        Speaker BGM;     // music
        Speaker Weather; // the rain loop
        Speaker Loop;    // the fishing-reel loop
        Speaker UI;
        Speaker popUp;
        Speaker gameEvent;
        Speaker action;
        Speaker playerA; // handed to the player's sound component; never played here
        Speaker playerB;
    };

    static engine::Ref<SoundMngr> instance;

    engine::Ref<MapMngr>           mapMngr;  // found at start by the tag "MapMngr"
    engine::Ref<engine::Transform> playerTr; // found at start by the tag "Player"
    static constexpr float         maxDistance  = 16.0f;
    float                          volumePerDis = 1.0f / maxDistance; // set at start
    bool                           onMusic      = true;
    bool                           onFXSound    = true;
    bool                           onVibrate    = true;
    bool                           raining      = false;
    AudioSpeakers                  speakers;
    std::vector<Speaker>           sfxSpeakers; // positional and forced one-shots (at least one)

    // The clips (scene data).
    Clip nightSound, bossBGSound, rainingSound, gameOver, onWindow, onAddActBtn, seletSolt, endDragSlot,
        buttonDown, success, error, warning, bigWarning, weaponBreak, upgrade, getCoin, getNewMode, wolfHowl,
        naturalHurt, treeDeath, rockDeath, grassDeath, finishBuild, waterBurst, inWater, outWater, whiteAnts,
        whiteAntsAttack, openDoor, campfireSmoke, toilet, waterPurifier, anvil, bankOpen, bankClose, hpUp,
        fishingBrake, spell, callBossSpell, nuclearStart, nuclearFire, boneExtract, towerBulletA,
        towerBulletB, cannonBulletA, cannonBulletB, skill_SpeedNerf, skill_PowerNerf;

    static constexpr float fadeSpeed      = 0.05f; // volume taken off per fade step
    static constexpr float fadeWaitSecond = 0.1f;  // seconds between fade steps
    float                  fadeCount      = 0.0f;  // the fade's current volume

    // Switches.
    void OnBGM(bool on);
    void OnFXSound(bool on);
    void OnVibrate(bool on);

    // Music: day and night changed; a boss fight started or ended.
    void ChangeBGM();
    void OnOffBossBGSound();
    // The clip that fits the moment: boss, else night, else the map's day music.
    [[nodiscard]] Clip MusicChoice() const;

    // Loops.
    void OnRainingSound(bool on);
    void FishingBrakeSound(bool on);

    // A one-shot heard from the player: dropped beyond 16 units, quieter with distance.
    void Play3DSound(const Clip& sound, engine::Vector3 pos);
    // A one-shot at full volume wherever it comes from.
    void PlayForceSound(const Clip& sound);

    // The sound catalogue: each plays its clip on its speaker from the start while sound effects
    // are on; a newer sound on the same speaker cuts off the one before.
    void ButtonDownSound();
    void ErrorSound();
    void OpenWindowSound();
    void SelectSlotSound();
    void EndDragSlotSound();
    void BreakeSound();
    void SuccessSound();
    void WarningSound();
    void BigWarningSound();
    void OnAddActBtnSound();
    void GetCoinSound();
    void HpUpSound();
    void UpgradeSound();
    void GetNewModeSound();
    void WolfHowlSound();
    void WhiteAnts();
    void GameOverSound();
    void NaturalHurt();
    void TreeDeath();
    void RockDeath();
    void GrassDeath();
    void FinishBuild();
    void WaterBrust();
    void PutInWater();
    void PutOutWater();
    void OpenDoorSound();
    void CampfireSmoke();
    void FlushToilet();
    void WaterPurifier();
    void AnvilPurifier();
    void SpellStart();
    void CallBossSpellSound();
    void BoneExtractStart();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine FadeBGM();
    void            PlayCatalogued(Speaker& speaker, const Clip& clip);
    // The first idle one-shot speaker, else speaker 0; nullptr when there is none.
    [[nodiscard]] engine::Speaker* IdleSfxSpeaker() const;
};

} // namespace vorrowdun
