/*
 * Runs the player's life: movement, gauges, poison, toilet visits, tool hits, fishing and placing.
 * OnStart fills the fields from the chosen actor or the save, then the UpdateState routine turns
 * stick, keys or the held action button into steps and clips. Gauge changes share one dying state,
 * startDying, whose steps go through Hurt and can end in Death; Revival starts the loop again.
 * PlayerAudioCtrl calls Action, ScoopUp or SwingBuild at a swing's hit moment, so these work with
 * PS, targetObj and actBtnTouch as they stand then.
 */
#include "game/core/player/PlayerCtrl.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/FaceBlinkUV.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/JoyStick.h"
#include "game/core/player/PlayerAudioCtrl.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/player/StatebarGauge.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ActorDatabase.h"
#include "game/data/FindTagged.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/environment/Lava.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

#include <functional>
#include <string>

namespace vorrowdun {

namespace {

using GaugeId = StatebarGauge::GaugeId;

constexpr float kDyingDamage        = 0.07f; // of the maximum HP, every dying step
constexpr float kRevival            = 0.7f;  // of the character's start values
constexpr float kShieldSpeedUp      = 1.5f;
constexpr float kIntakePoo          = 0.2f; // of every meal's and drink's amount goes to poo
constexpr float kWaterIconPer       = 0.2f; // drinking hides the water icon from a fifth up
constexpr float kPooIconPer         = 0.9f; // the poo icon shows above 90 %
constexpr float kPoisonSpeed        = 0.4f; // of the speed, while poisoned
constexpr float kPoisonTime         = 10.0f;
constexpr float kToiletStep         = 0.2f; // of the poo gauge every half second in the toilet
constexpr int   kPooPerItem         = 20;   // whole poo for one poo item
constexpr int   kPooItemID          = 108;
constexpr int   kHealEffect         = 24; // "GaugeUp_HP"
constexpr int   kHungerEffect       = 25; // "GaugeUp_Hunger"
constexpr int   kWaterEffect        = 26; // "GaugeUp_Water"
constexpr int   kHeatEffect         = 27; // "GaugeUp_Heat"
constexpr int   kStunEffect         = 23; // "Stun_Whirl"
constexpr int   kRevivalEffect      = 33; // "Portal_Arrive"
constexpr int   kShieldEffect       = 31; // "DefendSphere"
constexpr int   kVanishEffect       = 30; // "Star_Vanish"
constexpr int   kRegenerationNotice = 13;
constexpr int   kDyingNotice        = 14;

// The animation states' layers: a higher layer overrides those below while it plays.
// clang-format off
constexpr struct { const char* state; int layer; } kLayers[] = {
    {"Dead",       4},
    {"Hurt",       3},
    {"Dance",      1},
    {"EndFishing", 2},
    {"Fishing",    2},
    {"Attack",     1},
    {"Eat",        1},
    {"Walk",       1},
    {"Idle",       1},
    {"GetUp",      1},
};
// The eight cells around a structure, tried in this order.
constexpr std::array<std::array<int, 2>, 8> kEightAngles = {{
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
}};
// clang-format on

const engine::Quaternion kFacingMinusZ = engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f});

void Effect(int id, engine::Transform& at) {
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(id, at);
}

void Notice(int id) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(id);
}

// The word for the death report. hp leaves the switch for the shared return at the end, which also
// gives the function a result for a value outside the enumerators.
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

// Collects the references the other methods use. VD has to be found here, because OnStart reads
// the actor's values through it and stops early when it is empty.
void PlayerCtrl::OnCreate() {
    VD            = VDSystem::Find();
    inventory     = TaggedComponent<Inventory>("Inventory");
    joyStick      = TaggedComponent<JoyStick>("JoyStick");
    statebarGauge = TaggedComponent<StatebarGauge>("StatebarGauge");
    if (transform().ChildCount() > 0)
        playerAudioCtrl = transform().GetChild(0)->gameObject().GetComponent<PlayerAudioCtrl>();
    if (engine::Transform* face = transform().Find("Model/Actor_Face"))
        faceBlinkUV = face->gameObject().GetComponent<FaceBlinkUV>();
    speechBubble = TaggedComponent<SpeechBubble>("UIManager");
    playerTr     = transform();
    Tint(originColor);
    if (engine::Transform* beard = transform().Find("Model/Actor_Beard")) beardObj = beard->gameObject();
    if (animation)
        for (const auto& row : kLayers)
            if (engine::AnimationState* state = animation->State(row.state)) state->SetLayer(row.layer);
    eightAngles = kEightAngles;
    FindActionObjects();
}

// Copies the chosen actor's limits and powers, then takes the five current gauges from the save or
// from the actor's start values. A loaded run starts UpdateState here, while a new run leaves that
// to GetUpPlayer, so the player cannot walk during the get-up clip.
void PlayerCtrl::OnStart() {
    if (UIMngr::instance) homeSystem = UIMngr::instance->gameObject().GetComponent<HomeSystem>();
    animation = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (animation) {
        animation->SetDefaultState(ani.idle_Ani);
        animation->Play(ani.idle_Ani);
    }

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
    hp_Max              = hp_Innate;
    speed = speed_Cur = speed_Innate;

    if (run.loadLevel) {
        // LoadAll restores just the five gauges, so the beard and the position are set separately
        // after it.
        LoadAll();
        ShowBeardObject(run.growBeard);
        transform().SetPosition(GameMngr::LevelSaveData().playerPos);
    } else {
        hp     = actor.hp;
        heat   = actor.heat;
        hunger = actor.hunger;
        water  = actor.water;
        poo    = actor.poo;
        ShowBeardObject(false);
    }
    if (statebarGauge) statebarGauge->SetTotalGauge();
    building   = false;
    sightRange = 3.0f;
    fishing    = false;
    HideActionObjects();
    if (engine::Transform* face = transform().Find("Model/Actor_Face"))
        if (const engine::Renderer* renderer = face->gameObject().GetComponent<engine::Renderer>())
            pcMaterial[1] = renderer->GetMaterial();
    StartRoutine("WaitStateSpeechBubble", WaitStateSpeechBubble());
    if (run.loadLevel) {
        // The model faces the player's negative forward axis: it looks along world +z.
        transform().SetRotation(kFacingMinusZ);
        dontMove = false;
        StartRoutine("UpdateState", UpdateState());
    } else if (animation) {
        // The clip's events wake the player up (AwakePlayer, GetUpPlayer).
        animation->Play(ani.getUp_Ani);
    }
}

// ---------------------------------------------------------------- wake-up and movement

engine::Routine PlayerCtrl::AwakePlayer() {
    // Runs when the clip lies still after LieDown. Damage and movement stay blocked until
    // GetUpPlayer clears both flags, which depends on the clip moving again, so the speed set
    // after the wait is what lets the wake-up finish.
    noDamage = true;
    dontMove = true;
    co_await delay2Sec;
    if (animation)
        if (engine::AnimationState* getUp = animation->State(ani.getUp_Ani)) getUp->SetSpeed(0.5f);
}

engine::Routine PlayerCtrl::GetUpPlayer() {
    CrossFade(ani.idle_Ani, 0.2f);
    dontMove = false;
    noDamage = false;
    // From here the player takes input. The first speech line waits 0.4 s, longer than the 0.2 s
    // fade to the idle clip.
    StartRoutine("UpdateState", UpdateState());
    co_await engine::WaitSeconds(0.4f);
    if (speechBubble) speechBubble->OnSpeechBubble(0);
}

engine::Routine PlayerCtrl::UpdateState() {
    // Ends by itself when isLive goes false, and Death also stops it by name; Revival sets isLive
    // and starts a new one. A held action button outranks both inputs, and a dragged stick
    // outranks the keys. The walk clip is not faded here because TouchInput and KeyboardInput do
    // that when PS changes to Walk.
    while (isLive) {
        if (actBtnTouch) {
            // No movement while the button is held; a line out keeps its clip.
            if (PS == PlayerState::Eat) {
                CrossFade(ani.eat_Ani, 0.05f);
            } else if (!fishing) {
                CrossFade(ani.attack_Ani, 0.05f);
            }
        } else {
            if (joyStick && joyStick->draggingJoy) {
                CloseOpenWindow();
                // Tested before TouchInput, which turns Dance into Walk or Idle and would leave no
                // sign that a dance was cut short.
                if (PS == PlayerState::Dance && BossSystem::instance) BossSystem::instance->StopCastSpell();
                TouchInput();
            } else {
                KeyboardInput();
            }
            if (PS == PlayerState::Idle) {
                CrossFade(ani.idle_Ani, 0.2f);
            } else if (PS == PlayerState::Dance) {
                CrossFade(ani.dance_Ani, 0.2f);
            }
        }
        co_await engine::NextFrame();
    }
}

// Stick up walks towards world -z and stick right towards world -x, which the camera shows as
// up and right.
void PlayerCtrl::TouchInput() {
    if (!joyStick) return;
    if (PS != PlayerState::ActionSwing && !dontMove) {
        // With yy = 1 and xx = 1 the look is the diagonal between forward and right. Its length
        // does not affect the pace, because MoveAlong uses it only for the rotation and then walks
        // along the transform's own axis.
        lookDirection = joyStick->yy * engine::Vector3::Forward() + joyStick->xx * engine::Vector3::Right();
        if (MoveAlong(lookDirection) && PS != PlayerState::Walk) {
            PS = PlayerState::Walk;
            CrossFade(ani.walk_Ani, 0.2f);
        }
    }
    // Outside the block above on purpose of the flow: a stick resting within the threshold on both
    // axes ends the walk, and also a swing or a dance, even while dontMove blocks steps.
    if (joyStick->xx == 0.0f && joyStick->yy == 0.0f && PS != PlayerState::Idle) PS = PlayerState::Idle;
}

// W walks like stick up, D like stick right. A window closes in the first frame the keys move
// the player, after that step.
void PlayerCtrl::KeyboardInput() {
    using engine::Input;
    using engine::KeyCode;
    // xx holds the vertical axis and zz the horizontal one, so xx scales forward and zz scales
    // right below.
    xx = Input::AxisRaw(engine::Axis::Vertical);
    zz = Input::AxisRaw(engine::Axis::Horizontal);
    if (PS != PlayerState::ActionSwing) {
        if (!dontMove && (Input::Key(KeyCode::A) || Input::Key(KeyCode::D) || Input::Key(KeyCode::W) ||
                          Input::Key(KeyCode::S))) {
            lookDirection = xx * engine::Vector3::Forward() + zz * engine::Vector3::Right();
            if (MoveAlong(lookDirection)) {
                if (PS == PlayerState::Dance && BossSystem::instance) BossSystem::instance->StopCastSpell();
                if (PS != PlayerState::Walk) {
                    PS = PlayerState::Walk;
                    CrossFade(ani.walk_Ani, 0.2f);
                }
                CloseOpenWindow();
            }
        }
        // Lets a dance go on while no key moves the player; the test below would otherwise turn it
        // into Idle in the next frame. A step has already changed PS to Walk and does not return
        // here.
        if (PS == PlayerState::Dance) return;
    }
    // Also the way out of a swing on the keyboard: ActionSwing skips the block above, and once the
    // button is released and both axes rest, PS falls back to Idle.
    if (xx == 0.0f && zz == 0.0f && PS != PlayerState::Idle) PS = PlayerState::Idle;
}

// A look with no direction (the stick held on its very centre, or two opposite keys) is no step.
bool PlayerCtrl::MoveAlong(engine::Vector3 look) {
    if (look.SqrMagnitude() == 0.0f) return false;
    transform().SetRotation(engine::Quaternion::LookRotation(look));
    // The model faces the negative forward axis, so the walk goes along it too. After a look
    // towards +z the player moves towards -z.
    if (controller) controller->Walk(-transform().Forward() * speed);
    return true;
}

void PlayerCtrl::CloseOpenWindow() {
    // UpdateState calls this in each frame of a stick drag, so the test for an open window is what
    // keeps the window sound from playing throughout the walk.
    if (!UIMngr::instance || !UIMngr::instance->openedWindow) return;
    if (SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
    UIMngr::instance->CloseAll(true);
}

void PlayerCtrl::CrossFade(const std::string& clip, float seconds) {
    if (animation) animation->FadeTo(clip, seconds);
}

// ---------------------------------------------------------------- vitals

void PlayerCtrl::Hurt(float damage, bool deductDur) {
    // An invulnerable player leaves before any side effect: no blood, vibration, sound or armour
    // wear. Callers such as the dying steps and poison need no test of their own.
    if (noDamage) return;
    Effect(bloodEffectID, transform());
    if (SoundMngr::instance && SoundMngr::instance->onVibrate)
        engine::GetService<engine::Platform>().App().Vibrate();
    hp -= damage;
    if (hp <= 0.0f) {
        // HP is set to exactly 0 before Death runs, so the bar drawn further down does not get a
        // negative value. The hurt clip and sound belong to the surviving branch, which keeps them
        // from covering the death.
        hp = 0.0f;
        Death();
    } else {
        CrossFade(ani.hurt_Ani, 0.2f);
        if (playerAudioCtrl) playerAudioCtrl->HurtSound();
    }
    // Creature hits pass true and wear the armour. The dying steps and poison pass false, since
    // nothing struck it.
    if (deductDur && VD && VD->characterWindow) VD->characterWindow->DurabilityDown();
    if (statebarGauge) {
        statebarGauge->SetHpBar(false);
        if (hp < hp_Max * dangerPer) statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::HP), true);
    }
}

void PlayerCtrl::HurtFromCreature(float damage, int creatureID) {
    // Death runs inside Hurt and reads blowFrom_ for its report, so the ID is set just around the
    // call. It goes back to -1, meaning no creature, or a later death from another cause would
    // name this one.
    blowFrom_ = creatureID;
    Hurt(damage, true);
    blowFrom_ = -1;
}

void PlayerCtrl::Death() {
    // The loop is stopped before the death clip starts, so it cannot fade another clip over it.
    StopRoutine("UpdateState");
    // This may be reached from a dying step itself, through Hurt. Clearing startDying and stopping
    // the routine leaves a clean state, so a revived player whose gauge empties again can start
    // dying anew.
    if (startDying) {
        startDying = false;
        StopRoutine("Ngginghurt");
    }
    PS = PlayerState::Death;
    if (playerAudioCtrl) playerAudioCtrl->DeadSound();
    if (animation) {
        // The body stays in the clip's last pose until Revival sets the wrap back to Once.
        if (engine::AnimationState* dead = animation->State("Dead"))
            dead->SetWrap(engine::WrapMode::HoldLast);
    }
    CrossFade(ani.dead_Ani, 0.2f);
    speed  = 0.0f;
    isLive = false;
    if (faceBlinkUV) faceBlinkUV->StartFaceBlink(false);
    if (inventory) inventory->DropAllActSlotItems();
    // Must come before whyDie is read. An empty gauge outranks the blow: a player with hunger 0
    // who is killed by creature 12 is reported as dead from hunger, and the creature is named only
    // when the cause is hp.
    CheckWhyDie();
    const WhyDie why = GameMngr::instance->whyDie;
    RunEvents::Report("death from " + (why == WhyDie::hp && blowFrom_ >= 0
                                           ? "creature " + std::to_string(blowFrom_)
                                           : std::string(CauseName(why))));
    GameMngr::instance->OnGameOver();
}

void PlayerCtrl::CheckWhyDie() {
    WhyDie why = WhyDie::hp;
    // The first match wins. With hunger and heat both at 0 the cause is hunger, and a full poo
    // gauge comes before either; hp remains when no gauge is at its deadly end.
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
    // Set before the routine starts, because the routine's first test ends it while startDying is
    // false.
    startDying = true;
    Notice(kDyingNotice);
    StartRoutine("Ngginghurt", Ngginghurt());
}

engine::Routine PlayerCtrl::Ngginghurt() {
    for (;;) {
        // Tested at the top of each round, so the damage stops after a death or a recovery during
        // the wait, even if the routine was not stopped by name.
        if (!startDying || !isLive) co_return;
        // The first step hurts at once, before any wait. With a maximum of 100 each step takes 7:
        // a full player has 2 HP left after 14 steps and dies at the 15th. While noDamage is set
        // the steps take nothing, but the loop goes on.
        Hurt(hp_Max * kDyingDamage, false);
        co_await delayNgginghurt;
    }
}

void PlayerCtrl::CheckNgginghurt() {
    // All four causes must be gone. Eating at hunger 0 does not end the dying while heat is still
    // 0.
    if (!(isLive && hunger > 0.0f && heat > 0.0f && water > 0.0f && poo < poo_Max)) return;
    startDying = false;
    StopRoutine("Ngginghurt");
}

void PlayerCtrl::PlayerCheckStatus() {
    // Judges the gauges as they stand, which covers values set directly, as LoadAll does, without
    // passing through DownGauge or UpPoo.
    if (hunger <= 0.0f || water <= 0.0f || heat <= 0.0f || poo >= poo_Max) StartNgginghurt();
}

// Shared by hunger, water and heat; value refers to the gauge's own field, and gaugeId picks the
// icon and the bar to redraw.
void PlayerCtrl::DownGauge(float& value, float max, float power, int gaugeId) {
    value -= power;
    if (value <= 0.0f) {
        value = 0.0f;
        // A second gauge running empty joins the dying already under way. Without the test it
        // would start the routine and show the notice again.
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
    // These two do not come through here: Hurt and Heal draw the HP bar, UpPoo and DownPoo the
    // other one.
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

void PlayerCtrl::Heal(float power) {
    // A dead player regains nothing: a poisonous meal that killed, or the healing tower, must
    // not leave a corpse with HP that takes hits without dying.
    if (!isLive) return;
    if (SoundMngr::instance) SoundMngr::instance->HpUpSound();
    hp += power;
    if (hp >= hp_Max) hp = hp_Max;
    if (statebarGauge) statebarGauge->SetHpBar(true);
    Effect(kHealEffect, transform());
    if (statebarGauge && hp >= hp_Max * dangerPer)
        statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::HP), false);
}

engine::Routine PlayerCtrl::NggingHeal() {
    recovering = true;
    Notice(kRegenerationNotice);
    // The first portion comes at once and the others after a wait. If the player dies midway, Heal
    // gives nothing, but the loop still runs to its end and clears recovering, which would
    // otherwise block later regenerations.
    for (int i = 0; i < recoverCount; ++i) {
        Heal(recoverPower);
        co_await delay3Sec;
    }
    recovering = false;
}

// A meal or drink that overflows its gauge while the other is full; never for a dead player.
void PlayerCtrl::StartRegeneration() {
    if (!recovering && isLive) StartRoutine(NggingHeal());
}

void PlayerCtrl::EatFood(const Item& item) {
    if (playerAudioCtrl) playerAudioCtrl->EatSound();
    TakeIn(hunger, item.itemPower, kHungerEffect);
    // Food that holds water goes through the amount overload of DrinkWater, so it is capped there
    // and adds its own share of poo. With water already full this part is skipped.
    if (item.itemRange > 0.0f && water < water_Max) DrinkWater(item.itemRange);
    TakePoison(item);
    // The cap comes last because overflow is the signal for regeneration. With a maximum of 100,
    // hunger 90 and a meal of 20 make 110, which is cut to 100 and, with water full, starts it; a
    // meal of 10 lands exactly on 100 and does not.
    if (hunger > hunger_Max) {
        hunger = hunger_Max;
        if (water >= water_Max) StartRegeneration();
    }
    if (!statebarGauge) return;
    if (hunger >= hunger_Max * dangerPer)
        statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::Hunger), false);
    statebarGauge->SetHungerBar(true);
}

void PlayerCtrl::DrinkWater(const Item& item) {
    if (playerAudioCtrl) playerAudioCtrl->DrinkSound();
    TakeIn(water, item.itemPower, kWaterEffect);
    TakePoison(item);
    CapWater();
}

// The part shared with meals: unlike the item overload it plays no drinking sound and brings no
// poison.
void PlayerCtrl::DrinkWater(float power) {
    TakeIn(water, power, kWaterEffect);
    CapWater();
}

// A meal's or a drink's amount into its gauge, and a fifth of it into poo.
void PlayerCtrl::TakeIn(float& gauge, float power, int effectID) {
    // Leaves the gauge uncapped, so it may stand above its maximum until EatFood or CapWater cuts
    // it and sees the overflow.
    gauge += power;
    Effect(effectID, transform());
    // A meal of 30 adds 6. Poo rises before the dying is checked, so a meal that lifts hunger off
    // 0 but fills the poo gauge keeps the player dying.
    UpPoo(power * kIntakePoo);
    if (startDying) CheckNgginghurt();
}

// An item with HP of its own is poisonous: that much damage, without armour wear, and the
// slow-down.
void PlayerCtrl::TakePoison(const Item& item) {
    if (item.hp <= 0.0f) return;
    Hurt(item.hp, false);
    // Independent of the damage: Hurt may have returned early for an invulnerable player, and the
    // slow-down still follows.
    AniSpeedDown(kPoisonSpeed, kPoisonTime);
}

void PlayerCtrl::CapWater() {
    // The counterpart of the cap in EatFood: only water above the maximum counts as overflow, and
    // then a full hunger gauge starts the regeneration.
    if (water > water_Max) {
        water = water_Max;
        if (hunger >= hunger_Max) StartRegeneration();
    }
    if (!statebarGauge) return;
    statebarGauge->SetWaterBar(true);
    if (water >= water_Max * kWaterIconPer)
        statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::Water), false);
}

void PlayerCtrl::PourWater(float power) {
    if (playerAudioCtrl) playerAudioCtrl->DrinkSound();
    Effect(kWaterEffect, transform());
    // The sound and the effect come even with full water. Unlike DrinkWater, this adds no poo and
    // starts no regeneration, and it hides the icon from dangerPer up.
    if (water >= water_Max) return;
    water += power;
    if (startDying) CheckNgginghurt();
    if (water > water_Max) water = water_Max;
    if (!statebarGauge) return;
    statebarGauge->SetWaterBar(true);
    if (water >= water_Max * dangerPer)
        statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::Water), false);
}

void PlayerCtrl::UpHeat(float power) {
    heat += power;
    if (heat >= heat_Max) heat = heat_Max;
    Effect(kHeatEffect, transform());
    // Called after heat has risen, since CheckNgginghurt looks at the new value.
    if (startDying) CheckNgginghurt();
    if (!statebarGauge) return;
    statebarGauge->SetHeatBar(true);
    if (heat >= heat_Max * dangerPer) statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::Heat), false);
}

void PlayerCtrl::UpPoo(float power) {
    // This gauge is deadly at its full end, unlike the others. At the maximum there is nothing
    // left to add, and the dying was started on the way there.
    if (poo >= poo_Max) return;
    poo += power;
    if (poo >= poo_Max) {
        poo = poo_Max;
        if (!startDying) StartNgginghurt();
    }
    if (!statebarGauge) return;
    if (poo > poo_Max * kPooIconPer) statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::Poo), true);
    statebarGauge->SetPooBar(true);
}

bool PlayerCtrl::DownPoo(float power) {
    poo -= power;
    if (poo <= 0.0f) {
        poo = 0.0f;
        // The dying is looked at again only when the gauge is empty. From a full 100, the first
        // toilet step to 80 does not end it yet.
        if (startDying) CheckNgginghurt();
    }
    if (statebarGauge) statebarGauge->SetPooBar(false);
    // True once nothing is left, which is what ends the emptying loop in InsideToilet.
    return poo <= 0.0f;
}

void PlayerCtrl::GoToRestroom(engine::GameObject& toilet) {
    // One visit at a time: a second press would count the gauge's poo items again.
    if (IsRoutineRunning("InsideToilet") || IsRoutineRunning("HidePlayer")) return;
    if (SoundMngr::instance) SoundMngr::instance->FlushToilet();
    // Both run side by side, one for the gauge and one for the hidden player. They are started by
    // name so that the guard above can see either of them still running.
    StartRoutine("InsideToilet", InsideToilet(toilet));
    StartRoutine("HidePlayer", HidePlayer(toilet));
}

// The gauge empties a fifth every half second into one poo item per 20 whole poo it held; the
// haze at the toilet's first child stays 2 s longer. A toilet without that child has no visit
// of the gauge.
engine::Routine PlayerCtrl::InsideToilet(engine::Ref<engine::GameObject> toilet) {
    if (!toilet || toilet->GetTransform().ChildCount() == 0) co_return;
    pooEffectObj =
        EffectMngr::instance
            ? EffectMngr::instance->SetActiveReturnObject(pooEffectID, *toilet->GetTransform().GetChild(0))
            : nullptr;
    // Counted before the loop empties the gauge. With 87.5 the fraction is cut to 87, and 87 / 20
    // gives 4 items; below 20 there are none.
    const int items = static_cast<int>(poo) / kPooPerItem;
    while (!DownPoo(poo_Max * kToiletStep)) co_await engine::WaitSeconds(0.5f);
    if (pooEffectObj) {
        // An item goes to the inventory first and is dropped into the world when the inventory is
        // absent or does not take it.
        for (int i = 0; i < items; ++i)
            if (!inventory || !inventory->AddItem(kPooItemID))
                if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kPooItemID);
        co_await delay2Sec;
        // Tested again because the object may have gone away during the wait.
        if (pooEffectObj) pooEffectObj->SetActive(false);
        pooEffectObj.Reset();
    }
    if (statebarGauge) statebarGauge->SHowDangerIcon(static_cast<int>(GaugeId::Poo), false);
}

// Hidden and still beside the toilet for 3 s; not invulnerable, and the gauges go on.
engine::Routine PlayerCtrl::HidePlayer(engine::Ref<engine::GameObject> toilet) {
    dontMove = true;
    engine::Ref<engine::GameObject> model;
    if (transform().ChildCount() > 0) model = transform().GetChild(0)->gameObject();
    // Only the model child is hidden. The player object stays active, so its routines, this one
    // included, go on.
    if (model) model->SetActive(false);
    // Moved while invisible, so the player reappears on a free cell next to the toilet.
    if (toilet) transform().SetPosition(NearBuildPos(toilet->GetTransform().Position()));
    co_await delay3Sec;
    dontMove = false;
    transform().SetRotation(kFacingMinusZ);
    if (model) model->SetActive(true);
    Effect(kVanishEffect, transform());
    if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
}

void PlayerCtrl::AniSpeedDown(float percent, float time) {
    if (takePoison) {
        speedDownCount = 0.0f; // a second dose starts the time again; the first dose's factor stays
        return;
    }
    if (EffectMngr::instance)
        stunEffect = EffectMngr::instance->SetActiveFollowObject(kStunEffect, transform(), false);
    // Has to be true before the routine starts, as the routine's loop runs only while it is.
    takePoison = true;
    SetActionSpeeds(percent);
    // Taken from speed_Cur, which stays unchanged, so the normal pace can be put back later. A
    // speed_Cur of 5 with a factor of 0.4 gives 2.
    speed = speed_Cur * percent;
    Tint(poisonColor);
    StartRoutine(SpeedDownCount(time));
}

engine::Routine PlayerCtrl::SpeedDownCount(float time) {
    speedDownMaxCount = time;
    speedDownCount    = 0.0f;
    while (takePoison) {
        // The count is a member so that AniSpeedDown can set it back to 0. A second dose 7 s into
        // a 10 s slow-down therefore makes it last 17 s in all.
        speedDownCount += engine::Time::Delta();
        if (speedDownCount >= speedDownMaxCount) {
            if (stunEffect) stunEffect->SetActive(false);
            stunEffect.Reset();
            SetActionSpeeds(1.0f);
            speed = speed_Cur;
            Tint(originColor);
            takePoison = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// The swing and the walk play at the poison's pace.
void PlayerCtrl::SetActionSpeeds(float factor) {
    if (!animation) return;
    for (const std::string* clip : {&ani.attack_Ani, &ani.walk_Ani})
        if (engine::AnimationState* state = animation->State(*clip)) state->SetSpeed(factor);
}

void PlayerCtrl::Tint(engine::Color color) {
    for (const std::shared_ptr<engine::Material>& material : pcMaterial)
        if (material) material->SetColor(color);
}

bool PlayerCtrl::GoHome() {
    // False tells the caller that there is no home and that the player was not moved.
    if (!homeSystem || !homeSystem->homeOBJ) return false;
    if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
    transform().SetPosition(NearBuildPos(homeSystem->homeOBJ->GetTransform().Position()));
    transform().SetRotation(kFacingMinusZ);
    Effect(kRevivalEffect, transform());
    return true;
}

// Rays straight down from 5 up, 6 long, on the build mask; only a first hit on dirt counts.
engine::Vector3 PlayerCtrl::NearBuildPos(engine::Vector3 buildPos) const {
    // For a structure at x 10, z 4 the first ray falls at (10, 5) and the second at (11, 5), and
    // the first cell with dirt wins. A cell where the ray meets something else first counts as
    // taken.
    for (const std::array<int, 2>& cell : eightAngles) {
        const engine::Vector3               from{buildPos.x + static_cast<float>(cell[0]), 5.0f,
                                   buildPos.z + static_cast<float>(cell[1])};
        const std::optional<engine::RayHit> hit =
            engine::CastRay(from, engine::Vector3::Down(), 6.0f, static_cast<engine::LayerMask>(buildMask));
        if (hit && hit->tag == "DIRT") return {hit->point.x, 0.0f, hit->point.z};
    }
    // No cell around the structure was free, so the place is half a unit from its centre towards
    // +z, at the structure's own height.
    return {buildPos.x, buildPos.y, buildPos.z + 0.5f};
}

void PlayerCtrl::Revival() {
    // The share is taken of the actor's start values, not of the maxima: a start HP of 100 gives
    // 70. Poo goes back to its full start value, as a low gauge is the good end there.
    hp     = actor.hp * kRevival;
    heat   = actor.heat * kRevival;
    hunger = actor.hunger * kRevival;
    water  = actor.water * kRevival;
    poo    = actor.poo;
    if (statebarGauge) {
        statebarGauge->SetTotalGauge();
        for (int id = 0; id < StatebarGauge::kGaugeCount; ++id) statebarGauge->SHowDangerIcon(id, false);
    }
    // Must be true before UpdateState starts below, because its loop ends at once for a dead
    // player.
    isLive = true;
    // Death set speed to 0 but left speed_Cur alone, so the pace comes back from there.
    // NoDamageCount then raises it while the shield lasts.
    speed  = speed_Cur;
    PS     = PlayerState::Idle;
    if (animation) {
        if (engine::AnimationState* dead = animation->State("Dead")) dead->SetWrap(engine::WrapMode::Once);
    }
    CrossFade(ani.idle_Ani, 0.1f);
    if (faceBlinkUV) faceBlinkUV->StartFaceBlink(true);
    StartRoutine("UpdateState", UpdateState());
    StartRoutine("NoDamageCount", NoDamageCount());
    if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
    Effect(kRevivalEffect, transform());
}

engine::Routine PlayerCtrl::NoDamageCount() {
    noDamage = true;
    // Half as fast again during the shield: a speed_Cur of 4 gives 6, and after noDamageTime it
    // returns to 4.
    speed    = speed_Cur * kShieldSpeedUp;
    if (EffectMngr::instance)
        noDamageffect = EffectMngr::instance->SetActiveFollowObject(kShieldEffect, transform(), false);
    co_await engine::WaitSeconds(noDamageTime);
    noDamage = false;
    speed    = speed_Cur;
    if (noDamageffect) noDamageffect->SetActive(false);
    noDamageffect.Reset();
    Effect(kVanishEffect, transform());
}

bool PlayerCtrl::Speaking() const {
    // A missing bubble counts as speaking. A false answer therefore proves that speechBubble is
    // set, which is why Remark uses it without a null test.
    return !speechBubble || speechBubble->onSpeech;
}

void PlayerCtrl::Remark(int index) {
    if (!Speaking()) speechBubble->OnSpeechBubble(index);
}

engine::Routine PlayerCtrl::WaitStateSpeechBubble() {
    for (;;) {
        // The wait stands at the top so that the continue below also passes through it; otherwise
        // the loop would spin without giving up the frame while the game is paused or the bubble
        // is in use.
        co_await engine::WaitSeconds(engine::Random::FloatInRange(nextSpeechTime.x, nextSpeechTime.y));
        if (!GameMngr::instance || !GameMngr::instance->isPlay || Speaking()) continue;
        // One remark for each wait, and the first match wins: a player who is both wounded and
        // hungry speaks about the wound.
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
    // Holds the position and the five gauges. A gauge added here needs its line in LoadAll too;
    // the position is read back by OnStart instead.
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

// ---------------------------------------------------------------- the player's actions

namespace {

using Type = Item::ItemType;

constexpr float kRayLength   = 4.0f; // scoops and casts look this far below the pivot
constexpr int   kTorchLayer  = 20;
constexpr int   kTakeApart   = 10; // dismantle points of a hit by hands or a non-hammer
constexpr int   kBottle      = 91;
constexpr int   kBucket      = 94;
constexpr int   kLavaBucket  = 97;
constexpr int   kLuckyRod    = 43;
constexpr int   kFarmSeed    = 126;
constexpr int   kTorch       = 90;
constexpr int   kElecRefusal = 25; // notice: not enough electricity

// Without an inventory this gives a lasting empty item, so callers can read the fields without a
// null test. Otherwise it refers to the inventory's own item, so a caller that changes the slot
// and reads on needs a copy.
const Item& HandOf(const Inventory* inventory) {
    static const Item kEmpty;
    return inventory ? inventory->HandItem() : kEmpty;
}

} // namespace

void PlayerCtrl::FindActionObjects() {
    if (engine::GameObject* ui = engine::FindWithTag("UIManager"))
        if (engine::Transform* fishingFloat = ui->GetTransform().Find("FishingFloat"))
            floatObj = fishingFloat->gameObject();
    if (engine::GameObject* grid = engine::FindWithTag("BuildGridObj")) {
        buildGridObj = grid;
        buildGridTr  = grid->GetTransform();
    }
}

void PlayerCtrl::HideActionObjects() {
    // The order of the player's children matters: the first is the model, hidden by HidePlayer,
    // and the second is the pivot that the build grid and the downward rays start from.
    if (transform().ChildCount() > 1) buildPivotTr = *transform().GetChild(1);
    if (buildGridObj) buildGridObj->SetActive(false);
    if (floatObj) floatObj->SetActive(false);
}

engine::GameObject* PlayerCtrl::LiveTarget() const {
    engine::GameObject* target = targetObj.Get();
    // A felled tree, a killed creature or a removed structure goes back into its pool hidden:
    // a hit landing on it then would fell, kill or drop it a second time. A killed creature
    // lies a while before it goes: a hit then lands on nothing.
    if (!target || !target->ActiveInHierarchy()) return nullptr;
    if (const CreatureBase* creature = target->GetComponent<CreatureBase>(); creature && !creature->isLive)
        return nullptr;
    return target;
}

void PlayerCtrl::SwingSound() {
    if (playerAudioCtrl) playerAudioCtrl->SwingSound();
}

void PlayerCtrl::SwingBuild() {
    if (SoundMngr::instance) SoundMngr::instance->NaturalHurt();
    // The effect appears at the build grid, not at a target, since nothing stands there to be hit
    // yet.
    if (buildGridTr) Effect(hitEffectID, *buildGridTr);
}

void PlayerCtrl::Action() {
    if (!actBtnTouch) return; // released before the hit
    engine::GameObject* target = LiveTarget();
    if (!target) {
        SwingSound();
        return;
    }
    RotationToTarget();
    Effect(hitEffectID, target->GetTransform());
    // A repairing swing mends a structure and wears the tool. At anything else it counts as a hit
    // without power, so Strike deals just attackP.
    if (PS == PlayerState::Repair) {
        if (target->CompareTag("Structure")) {
            SwingSound();
            if (auto* structure = target->GetComponent<BuildItem>()) structure->RepairBuild();
            if (inventory) inventory->DurabilityDown();
            return;
        }
        HitByTag(*target, false);
        SwingSound();
        return;
    }
    if (PS != PlayerState::ActionSwing && PS != PlayerState::Farming) return;
    HitByTag(*target, true);
    SwingSound();
}

// The argument only selects the handler by tag. The handlers ask LiveTarget again for the object
// they work on, and a target with none of these tags takes no hit.
void PlayerCtrl::HitByTag(engine::GameObject& target, bool havePower) {
    if (target.CompareTag("Creature"))
        Attack(havePower);
    else if (target.CompareTag("Vegetation"))
        DigTree(havePower);
    else if (target.CompareTag("Rock"))
        DigRock(havePower);
    else if (target.CompareTag("Structure"))
        DigBuild();
    else if (target.CompareTag("TorchPlant"))
        DigTorchAndPlant();
}

void PlayerCtrl::RotationToTarget() {
    if (!targetObj) return;
    const engine::Vector3 player = transform().Position();
    const engine::Vector3 target = targetObj->GetTransform().Position();
    if (target.x == player.x && target.z == player.z) return; // no direction to face
    lookDirection = {target.x - player.x, player.y, target.z - player.z};
    // The model's front is its negative forward axis.
    transform().SetRotation(engine::Quaternion::LookRotation(-lookDirection));
}

// Settles damage and wear for creatures, trees and rocks, where rightType is the item type suited
// to the target. With attackP 10 and an axe of power 20, a tree takes 30; if notRightPower were
// 0.5, a rock would take 20. Bare hands deal attackP and wear nothing, and a hit without power
// deals attackP but still wears the item.
void PlayerCtrl::Strike(bool havePower, int rightType, const std::function<void(float)>& hurt) {
    const Item& hand = HandOf(inventory.Get());
    float       damage;
    bool        wears;
    if (selectItemType == SelectItem::BareHands) {
        damage = attackP;
        wears  = false;
    } else if (!havePower) {
        damage = attackP;
        wears  = true;
    } else if (static_cast<int>(hand.itemType) == rightType) {
        damage = attackP + hand.itemPower;
        wears  = true;
    } else {
        // Armour swung at something hits weakly and does not wear.
        damage = attackP + hand.itemPower * notRightPower;
        wears  = hand.itemType != Type::Chest && hand.itemType != Type::Shoes;
    }
    hurt(damage);
    if (wears && inventory) inventory->DurabilityDown();
}

void PlayerCtrl::Attack(bool havePower) {
    engine::GameObject* target = LiveTarget();
    CB                         = target ? target->GetComponent<CreatureBase>() : nullptr;
    if (CB) Strike(havePower, static_cast<int>(Type::Weapon), [this](float damage) { CB->Hurt(damage); });
}

void PlayerCtrl::DigTree(bool havePower) {
    engine::GameObject* target = LiveTarget();
    NO                         = target ? target->GetComponent<NaturalObject>() : nullptr;
    if (!NO) return;
    // Dung on a bare farm plot fertilises it.
    if (PS == PlayerState::Farming && NaturalMngr::instance &&
        NO->naturalID == NaturalMngr::instance->baseFarmID) {
        NaturalMngr::instance->ChangeFarmStep01(*target);
        // The dung is used up, and the return skips Strike, so the plot itself takes no damage.
        if (inventory) inventory->CallUseItem(inventory->selectActSlotIndex);
        return;
    }
    Strike(havePower, static_cast<int>(Type::Axe), [this](float damage) { NO->Hurt(damage); });
}

void PlayerCtrl::DigRock(bool havePower) {
    engine::GameObject* target = LiveTarget();
    NO                         = target ? target->GetComponent<NaturalObject>() : nullptr;
    if (NO) Strike(havePower, static_cast<int>(Type::Pickax), [this](float damage) { NO->Hurt(damage); });
}

void PlayerCtrl::DigBuild() {
    engine::GameObject* target = LiveTarget();
    BI                         = target ? target->GetComponent<BuildItem>() : nullptr;
    if (!BI) return;
    const Item& hand = HandOf(inventory.Get());
    // Only a weapon goes through Hurt, at its reduced power. Hands, the hammer and other items add
    // dismantle points through KeepHpHurt: 10 for hands and other items, and the hammer's
    // itemSpeed cut to a whole number, so 25.7 counts as 25. Weapon and hammer wear, the rest do
    // not.
    if (selectItemType == SelectItem::BareHands) {
        BI->KeepHpHurt(kTakeApart);
    } else if (hand.itemType == Type::Weapon) {
        const float damage = attackP + hand.itemPower * notRightPower;
        BI->Hurt(damage);
        if (inventory) inventory->DurabilityDown();
    } else if (selectItemType == SelectItem::Hammer) {
        BI->KeepHpHurt(engine::TruncToInt(hand.itemSpeed));
        if (inventory) inventory->DurabilityDown();
    } else {
        BI->KeepHpHurt(kTakeApart);
    }
}

void PlayerCtrl::DigTorchAndPlant() {
    engine::GameObject* target = LiveTarget();
    if (!target) return;
    // Torches and plants share one tag, and the layer tells them apart. A torch is dropped as an
    // item and its object is hidden.
    if (target->Layer() == kTorchLayer) {
        if (BuildMngr::instance) BuildMngr::instance->DropTorchObject();
        target->SetActive(false);
    } else if (PS != PlayerState::Farming) {
        if (BuildMngr::instance) BuildMngr::instance->OffPlantObject(*target);
    } else if (auto* sapling = target->GetComponent<PlantScript>()) {
        // Dung makes a sapling its tree at once.
        sapling->JustChangeToTree();
        if (inventory) inventory->CallUseItem(inventory->selectActSlotIndex);
    }
}

namespace {

std::optional<engine::RayHit> RayBelow(const engine::Ref<engine::Transform>& pivot,
                                       const engine::Transform& player, engine::LayerMask mask) {
    // The ray follows the player's own down direction from the pivot. A missing pivot looks to the
    // callers like a ray that met nothing.
    if (!pivot) return std::nullopt;
    return engine::CastRay(pivot->Position(), -player.Up(), kRayLength, mask);
}

} // namespace

void PlayerCtrl::ScoopUp() {
    const Item hand = HandOf(inventory.Get()); // a copy: a scoop changes the slot
    if (hand.itemType != Type::Bowl) return;
    const std::optional<engine::RayHit> hit = RayBelow(buildPivotTr, transform(), layerMask);
    if (!hit) return;
    engine::GameObject& pool = *hit->object;
    if (hit->tag == "WATER") {
        auto* water = pool.GetComponent<WaterAndIce>();
        // The water has to yield the container's amount before the item changes. If it refuses,
        // the container stays empty and only the swing is heard.
        if (!water || !water->DownWaterAmount(hand.itemRange)) {
            SwingSound();
            return;
        }
        if (inventory) inventory->ChangeItem(hand.itemID + 1); // bottle 91 -> 92, bucket 94 -> 95
        Effect(waterEffectID, pool.GetTransform());
        if (playerAudioCtrl) playerAudioCtrl->PutInWater();
    } else if (hit->tag == "LAVA") {
        // Over lava only these two items do something; another Bowl item leaves the lava and the
        // slot as they are.
        if (hand.itemID == kBucket) {
            auto* lava = pool.GetComponent<Lava>();
            if (!lava || !lava->DownLavaAmount(hand.itemRange)) {
                SwingSound();
                return;
            }
            if (inventory) inventory->ChangeItem(kLavaBucket);
            Effect(lavaEffectID, pool.GetTransform());
            if (playerAudioCtrl) playerAudioCtrl->PutInWater();
        } else if (hand.itemID == kBottle) {
            // A bottle does not hold lava: it is lost in a puff of smoke.
            if (inventory) inventory->CallUseItem(inventory->selectActSlotIndex);
            Effect(lavaEffectID, pool.GetTransform());
            Effect(smokeEffectID, transform());
            if (SoundMngr::instance) SoundMngr::instance->CampfireSmoke();
        }
    } else if (engine::GameObject* target = LiveTarget()) {
        // No liquid below: whatever is aimed at is hit without power, and the player does not turn.
        Effect(hitEffectID, target->GetTransform());
        HitByTag(*target, false);
        SwingSound();
    } else {
        SwingSound();
    }
}

// True means that the drink should go ahead. On a bare farm plot the water goes into the ground
// instead, and the result is false; the item in hand is not used up here.
bool PlayerCtrl::ConfirmDrink() {
    engine::GameObject* target = LiveTarget();
    if (!target || !target->CompareTag("Vegetation")) return true;
    NO = target->GetComponent<NaturalObject>();
    if (!NO || !NaturalMngr::instance || NO->naturalID != NaturalMngr::instance->baseFarmID) return true;
    if (EffectMngr::instance)
        EffectMngr::instance->SetActiveObject(waterEffectID, target->GetTransform().Position());
    NaturalMngr::instance->ChangeFarmStep01(*target);
    if (playerAudioCtrl) playerAudioCtrl->PutInWater();
    return false;
}

// ---------------------------------------------------------------- fishing

bool PlayerCtrl::StartFishing() {
    const std::optional<engine::RayHit> hit = RayBelow(buildPivotTr, transform(), layerMask);
    // Frozen water lies on the ice layer, which the ray does not see.
    if (!hit || hit->tag != "WATER") return false;
    auto* water = hit->object->GetComponent<WaterAndIce>();
    if (!water || water->empty) return false;
    if (animation) animation->FadeTo(ani.fishing_Ani, 0.0f);
    // A call while the line is out replays the clip but leaves the running Fishing routine and the
    // float alone.
    if (fishing) return false;
    if (playerAudioCtrl) playerAudioCtrl->PutInWater();
    // Set before the routine starts, because Fishing ends at once while this is false.
    fishing = true;
    if (floatObj) {
        floatObj->GetTransform().SetPosition(water->waterTr ? water->waterTr->Position()
                                                            : water->transform().Position());
        floatObj->SetActive(true);
        if (auto* bob = floatObj->GetComponent<engine::Animator>()) bob->Play("SlowMove");
        Effect(waterEffectID, floatObj->GetTransform());
    }
    if (SoundMngr::instance) SoundMngr::instance->FishingBrakeSound(true);
    StartRoutine("Fishing", Fishing());
    return true;
}

engine::Routine PlayerCtrl::Fishing() {
    fishingChance = false;
    for (;;) {
        if (!fishing) co_return;
        // With a nonFishingTime of 5 the quiet spell lasts between 5 and 15 s. The flag is tested
        // after each wait, as EndFishing in PlayerAudioCtrl clears it without stopping the
        // routine.
        co_await engine::WaitSeconds(engine::Random::FloatInRange(nonFishingTime, nonFishingTime + 10.0f));
        if (!fishing) co_return;
        // Opens the window for a catch: CheckFishing succeeds during the next fishingTime seconds,
        // while the float moves fast. After that the chance closes and a new quiet spell begins.
        fishingChance = true;
        if (floatObj) {
            if (auto* bob = floatObj->GetComponent<engine::Animator>()) bob->Play("FastMove");
            Effect(waveEffectID, floatObj->GetTransform());
        }
        co_await engine::WaitSeconds(fishingTime);
        if (!fishing) co_return;
        fishingChance = false;
        if (floatObj)
            if (auto* bob = floatObj->GetComponent<engine::Animator>()) bob->Play("SlowMove");
    }
}

void PlayerCtrl::CheckFishing() {
    if (animation) animation->FadeTo(ani.endfishing_Ani, 0.0f);
    // Read before StopFishing, which clears it. Only a catch wears the rod; pulling in too early
    // or too late just ends the fishing.
    if (fishingChance) {
        if (DropItemMngr::instance) DropItemMngr::instance->DropItem(RandomFishing());
        if (playerAudioCtrl) playerAudioCtrl->PutInWater();
        StopFishing();
        if (inventory) inventory->DurabilityDown();
    } else {
        StopFishing();
        if (playerAudioCtrl) playerAudioCtrl->PutOutWater();
    }
}

void PlayerCtrl::StopFishing() {
    // The splash needs the float's place, so it comes before the float is hidden.
    if (floatObj) Effect(waterEffectID, floatObj->GetTransform());
    if (SoundMngr::instance) SoundMngr::instance->FishingBrakeSound(false);
    if (floatObj) floatObj->SetActive(false);
    fishing = false;
    StopRoutine("Fishing");
    // Cleared by hand, since a routine stopped in the middle of its window cannot do it and the
    // chance would stay open.
    fishingChance = false;
}

int PlayerCtrl::RandomFishing() const {
    // The limits below are running totals, tested from the rarest up. With the lucky rod a roll of
    // 1 to 3 gives 98, 4 to 13 gives 113, 14 to 23 gives 89 and the rest 85. With another rod the
    // steps are 1, 2 to 6, 7 to 46 and the rest.
    const int  r     = engine::Random::IntInRange(1, 101);
    const bool lucky = HandOf(inventory.Get()).itemID == kLuckyRod;
    // clang-format off
    //        soda                  rubber duck            fish bone              raw fish
    if (lucky) return r <= 3 ? 98 : r <= 13 ? 113 : r <= 23 ? 89 : 85;
    return            r == 1 ? 98 : r <= 6  ? 113 : r <= 46 ? 89 : 85;
    // clang-format on
}

// ---------------------------------------------------------------- the build grid and placing

void PlayerCtrl::ShowBuildGrid() {
    // checkingArea is true exactly while the grid routine runs, so repeated calls do not start a
    // second one.
    if (checkingArea) return;
    checkingArea = true;
    if (buildGridObj) buildGridObj->SetActive(true);
    StartRoutine("MovingBuildGrid", MovingBuildGrid());
}

void PlayerCtrl::UnShowBuildGrid() {
    if (!checkingArea) return;
    StopRoutine("MovingBuildGrid");
    checkingArea = false;
    if (buildGridObj) buildGridObj->SetActive(false);
}

engine::Routine PlayerCtrl::MovingBuildGrid() {
    for (;;) {
        // The grid stands still during building, so the structure lands on the cell where the work
        // began. Otherwise it snaps to whole units: a pivot at x 3.6, z -2.4 puts it at x 4, z -2,
        // and a half goes to the even neighbour, 2.5 to 2 and 3.5 to 4.
        if (!building && buildPivotTr && buildGridTr) {
            const engine::Vector3 pivot = buildPivotTr->Position();
            buildGridTr->SetPosition({engine::RoundHalfEven(pivot.x), 0.0f, engine::RoundHalfEven(pivot.z)});
        }
        co_await delay01Sec;
    }
}

// Places the item in hand on the grid's cell, tried as seed, flower, torch and then structure.
// True means that the item was taken from its slot; each false return leaves the slot as it was.
bool PlayerCtrl::ConstructBuilding() {
    if (!ableBuild) {
        building = false;
        return false;
    }
    if (!inventory || !buildGridTr) return false;
    // Refers to the inventory's own item, so the branches read what they need from it before
    // CallUseItem or DeleteItem changes the slot.
    const Item&           hand  = inventory->HandItem();
    const engine::Vector3 p     = buildGridTr->Position();
    const int             slot  = inventory->selectActSlotIndex;
    BuildMngr*            build = BuildMngr::instance.Get();
    if (hand.itemType == Type::Seed) {
        if (hand.itemID == kFarmSeed) {
            if (NaturalMngr::instance)
                NaturalMngr::instance->OnFarmObject(engine::TruncToInt(hand.itemRange), p);
        } else if (build) {
            build->OnPlantObject(hand.itemID, p, 0);
        }
        inventory->CallUseItem(slot);
        if (SoundMngr::instance) SoundMngr::instance->FinishBuild();
        return true;
    }
    if (hand.itemType == Type::Flower) {
        if (build) build->OnFlowerObject(engine::TruncToInt(hand.itemRange), p);
        inventory->CallUseItem(slot);
        if (SoundMngr::instance) SoundMngr::instance->GrassDeath();
        return true;
    }
    if (hand.itemID == kTorch) {
        if (build) build->OnTorchObject(kTorch, p);
        inventory->CallUseItem(slot);
        if (SoundMngr::instance) SoundMngr::instance->FinishBuild();
        return true;
    }
    if (!build) return false;
    // Asked before anything is placed, so a refusal costs neither the item nor leaves a structure
    // without power.
    if (!build->ConfirmElecPower(hand.elecPower)) {
        Notice(kElecRefusal);
        if (build->elecTextAni) build->elecTextAni->SetTrigger("Boing");
        return false;
    }
    build->OnBuildObject(hand, p);
    // A plural item is used through CallUseItem like the seeds above, while any other structure
    // item has its slot cleared.
    if (hand.plural)
        inventory->CallUseItem(slot);
    else
        inventory->DeleteItem(slot);
    if (SoundMngr::instance) SoundMngr::instance->FinishBuild();
    return true;
}

} // namespace vorrowdun
