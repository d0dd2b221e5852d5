#include "game/core/player/PlayerCtrl.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Platform.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/FaceBlinkUV.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerAudioCtrl.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/player/StatebarGauge.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ActorDatabase.h"
#include "game/data/FindTagged.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"

#include <string>

namespace vorrowdun {

namespace {

using GaugeId = StatebarGauge::GaugeId;

constexpr float kDyingDamage   = 0.07f; // of the maximum HP, every dying step
constexpr float kRevival       = 0.7f;  // of the character's start values
constexpr float kShieldSpeedUp = 1.5f;
constexpr int   kRevivalEffect = 33; // "Portal_Arrive"
constexpr int   kShieldEffect  = 31; // "DefendSphere"
constexpr int   kVanishEffect  = 30; // "Star_Vanish"

template <class T> engine::Ref<T> OnTagged(std::string_view tag) {
    engine::GameObject* object = engine::FindWithTag(tag);
    return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

template <class T> engine::Ref<T> OnChild(engine::Transform& root, std::string_view path) {
    engine::Transform* child = root.Find(path);
    return engine::Ref<T>(child ? child->gameObject().GetComponent<T>() : nullptr);
}

const char* CauseName(WhyDie why) {
    switch (why) {
    case WhyDie::hunger:
        return "hunger";
    case WhyDie::water:
        return "thirst";
    case WhyDie::heat:
        return "cold";
    case WhyDie::poo:
        return "poo";
    case WhyDie::hp:
        break;
    }
    return "injuries";
}

} // namespace

void PlayerCtrl::OnCreate() {
    VD            = VDSystem::Find();
    inventory     = OnTagged<Inventory>("Inventory");
    statebarGauge = OnTagged<StatebarGauge>("StatebarGauge");
    if (transform().ChildCount() > 0)
        playerAudioCtrl = transform().GetChild(0)->gameObject().GetComponent<PlayerAudioCtrl>();
    faceBlinkUV  = OnChild<FaceBlinkUV>(transform(), "Model/Actor_Face");
    speechBubble = OnTagged<SpeechBubble>("UIManager");
    playerTr     = transform();
    if (engine::Transform* beard = transform().Find("Model/Actor_Beard")) beardObj = beard->gameObject();
}

void PlayerCtrl::OnStart() {
    if (UIMngr::instance) homeSystem = UIMngr::instance->gameObject().GetComponent<HomeSystem>();
    animation = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (animation) animation->Play("Idle");

    // A player outside a run (a scene without the run's registry) keeps its fields as they are.
    if (!VD || !VD->actorDatabase || !GameMngr::instance) return;
    const GameMngr& run = *GameMngr::instance;
    actor               = VD->actorDatabase->ActorAt(run.actorIndex);
    hp_Innate           = actor.hp_Max;
    heat_Max            = actor.heat_Max;
    hunger_Max          = actor.hunger_Max;
    water_Max           = actor.water_Max;
    poo_Max             = actor.poo_Max;
    speed_Innate        = actor.speed;
    attackP             = actor.attackP;
    attackR             = actor.attackR;
    startDying          = false;

    if (run.loadLevel) {
        LoadAll();
        hp_Max    = hp_Innate;
        speed_Cur = speed_Innate;
        if (statebarGauge) statebarGauge->SetTotalGauge();
        ShowBeardObject(run.growBeard);
        transform().SetPosition(GameMngr::LevelSaveData().playerPos);
    } else {
        hp     = actor.hp;
        heat   = actor.heat;
        hunger = actor.hunger;
        water  = actor.water;
        poo    = actor.poo;
        hp_Max = hp_Innate;
        speed = speed_Cur = speed_Innate;
        ShowBeardObject(false);
        if (statebarGauge) statebarGauge->SetTotalGauge();
    }
    building   = false;
    sightRange = 3.0f;
    speed      = speed_Cur;
    fishing    = false;
    StartRoutine("WaitStateSpeechBubble", WaitStateSpeechBubble());
    if (run.loadLevel) {
        // The model faces the player's negative forward axis: it looks along world +z.
        transform().SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
        dontMove = false;
    } else if (animation) {
        animation->Play("GetUp");
    }
}

void PlayerCtrl::Hurt(float damage, bool deductDur) {
    if (noDamage) return;
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(bloodEffectID, transform());
    if (SoundMngr::instance && SoundMngr::instance->onVibrate)
        engine::GetService<engine::Platform>().App().Vibrate();
    hp -= damage;
    if (hp <= 0.0f) {
        hp = 0.0f;
        Death();
    } else {
        if (animation) animation->FadeTo("Hurt", 0.2f);
        if (playerAudioCtrl) playerAudioCtrl->HurtSound();
    }
    if (deductDur && VD && VD->characterWindow) VD->characterWindow->DurabilityDown();
    if (statebarGauge) {
        statebarGauge->SetHpBar(false);
        if (hp < hp_Max * dangerPer) statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::HP), true);
    }
}

void PlayerCtrl::Death() {
    StopRoutine("UpdateState");
    if (startDying) {
        startDying = false;
        StopRoutine("Ngginghurt");
    }
    PS = PlayerState::Death;
    if (playerAudioCtrl) playerAudioCtrl->DeadSound();
    if (animation) {
        if (engine::AnimationState* dead = animation->State("Dead"))
            dead->SetWrap(engine::WrapMode::HoldLast);
        animation->FadeTo("Dead", 0.2f);
    }
    speed  = 0.0f;
    isLive = false;
    if (faceBlinkUV) faceBlinkUV->StartFaceBlink(false);
    if (inventory) inventory->DropAllActSlotItems();
    CheckWhyDie();
    RunEvents::Report(std::string("death from ") + CauseName(GameMngr::instance->whyDie));
    GameMngr::instance->OnGameOver();
}

void PlayerCtrl::CheckWhyDie() {
    WhyDie why = WhyDie::hp;
    if (poo >= poo_Max) {
        why = WhyDie::poo;
    } else if (hunger <= 0.0f) {
        why = WhyDie::hunger;
    } else if (water <= 0.0f) {
        why = WhyDie::water;
    } else if (heat <= 0.0f) {
        why = WhyDie::heat;
    }
    GameMngr::instance->whyDie = why;
}

void PlayerCtrl::StartNgginghurt() {
    startDying = true;
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(14);
    StartRoutine("Ngginghurt", Ngginghurt());
}

engine::Routine PlayerCtrl::Ngginghurt() {
    for (;;) {
        if (!startDying || !isLive) co_return;
        Hurt(hp_Max * kDyingDamage, false);
        co_await delayNgginghurt;
    }
}

void PlayerCtrl::CheckNgginghurt() {
    if (!(isLive && hunger > 0.0f && heat > 0.0f && water > 0.0f && poo < poo_Max)) return;
    startDying = false;
    StopRoutine("Ngginghurt");
}

void PlayerCtrl::PlayerCheckStatus() {
    if (hunger <= 0.0f || water <= 0.0f || heat <= 0.0f || poo >= poo_Max) StartNgginghurt();
}

void PlayerCtrl::DownGauge(float& value, float max, float power, int gaugeId) {
    value -= power;
    if (value <= 0.0f) {
        value = 0.0f;
        if (!startDying) StartNgginghurt();
    }
    if (!statebarGauge) return;
    if (value < max * dangerPer) statebarGauge->SHowDangerIcon(gaugeId, true);
    switch (static_cast<GaugeId>(gaugeId)) {
    case GaugeId::Heat:
        statebarGauge->SetHeatBar(false);
        break;
    case GaugeId::Hunger:
        statebarGauge->SetHungerBar(false);
        break;
    case GaugeId::Water:
        statebarGauge->SetWaterBar(false);
        break;
    case GaugeId::HP:
    case GaugeId::Poo:
        break;
    }
}

void PlayerCtrl::DownHunger(float power) {
    DownGauge(hunger, hunger_Max, power, static_cast<int>(GaugeId::Hunger));
}

void PlayerCtrl::DownWater(float power) {
    DownGauge(water, water_Max, power, static_cast<int>(GaugeId::Water));
}

void PlayerCtrl::DownHeat(float power) {
    DownGauge(heat, heat_Max, power, static_cast<int>(GaugeId::Heat));
}

void PlayerCtrl::Revival() {
    hp     = actor.hp * kRevival;
    heat   = actor.heat * kRevival;
    hunger = actor.hunger * kRevival;
    water  = actor.water * kRevival;
    poo    = actor.poo;
    if (statebarGauge) {
        statebarGauge->SetTotalGauge();
        for (int id = 0; id < StatebarGauge::kGaugeCount; ++id) statebarGauge->SHowDangerIcon(id, false);
    }
    isLive = true;
    speed  = speed_Cur;
    PS     = PlayerState::Idle;
    if (animation) {
        if (engine::AnimationState* dead = animation->State("Dead")) dead->SetWrap(engine::WrapMode::Once);
        animation->FadeTo("Idle", 0.1f);
    }
    if (faceBlinkUV) faceBlinkUV->StartFaceBlink(true);
    // The per-frame state routine ("UpdateState") comes back with the player's controls.
    StartRoutine("NoDamageCount", NoDamageCount());
    if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kRevivalEffect, transform());
}

engine::Routine PlayerCtrl::NoDamageCount() {
    noDamage = true;
    speed    = speed_Cur * kShieldSpeedUp;
    if (EffectMngr::instance)
        noDamageffect = EffectMngr::instance->SetActiveFollowObject(kShieldEffect, transform(), false);
    co_await engine::WaitSeconds(noDamageTime);
    noDamage = false;
    speed    = speed_Cur;
    if (noDamageffect) noDamageffect->SetActive(false);
    noDamageffect.Reset();
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kVanishEffect, transform());
}

bool PlayerCtrl::Speaking() const {
    return !speechBubble || speechBubble->onSpeech;
}

void PlayerCtrl::Remark(int index) {
    if (!Speaking()) speechBubble->OnSpeechBubble(index);
}

engine::Routine PlayerCtrl::WaitStateSpeechBubble() {
    for (;;) {
        co_await engine::WaitSeconds(engine::Random::FloatInRange(nextSpeechTime.x, nextSpeechTime.y));
        if (!GameMngr::instance || !GameMngr::instance->isPlay || Speaking()) continue;
        if (hp < hp_Max * speechPer) {
            Remark(1);
        } else if (poo > poo_Max * 0.8f) {
            Remark(5);
            if (playerAudioCtrl) playerAudioCtrl->PooSound();
        } else if (heat < heat_Max * speechPer) {
            Remark(2);
            if (EffectMngr::instance) EffectMngr::instance->SetActiveRotateObject(coughEffectID, transform());
            if (playerAudioCtrl) playerAudioCtrl->CoughSound();
        } else if (hunger < hunger_Max * speechPer) {
            Remark(3);
        } else if (water < water_Max * speechPer) {
            Remark(4);
        }
    }
}

void PlayerCtrl::MorningSpeechBubble() {
    if (!Speaking()) Remark(engine::Random::IntInRange(6, 10));
}

void PlayerCtrl::NightSpeechBubble() {
    if (!Speaking()) Remark(engine::Random::IntInRange(10, 12));
}

void PlayerCtrl::ShowBeardObject(bool grow) {
    if (beardObj) beardObj->SetActive(grow);
}

void PlayerCtrl::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    data.playerPos = transform().Position();
    data.hp        = hp;
    data.hunger    = hunger;
    data.heat      = heat;
    data.water     = water;
    data.poo       = poo;
}

void PlayerCtrl::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    hp                   = data.hp;
    hunger               = data.hunger;
    heat                 = data.heat;
    water                = data.water;
    poo                  = data.poo;
}

} // namespace vorrowdun
