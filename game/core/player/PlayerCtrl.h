// The player controller on the root of the player object: the chosen character, the wake-up of
// a new run, walking by the on-screen stick or the keys, the five gauges and everything that
// drains and fills them (damage, healing, food and drink, warmth, the toilet, poison), the dying
// state a gauge at its fatal end starts, death with its cause, revival, the hearthstone home,
// the remarks the character makes, the beard, and the save and restore of the player's place and
// gauges.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/CollisionSpace.h"
#include "engine/render/Material.h"
#include "game/data/Actor.h"
#include "game/data/Item.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace vorrowdun {

class BuildItem;
class CreatureBase;
class FaceBlinkUV;
class HomeSystem;
class Inventory;
class JoyStick;
class NaturalObject;
class PlayerAudioCtrl;
class SpeechBubble;
class StatebarGauge;
class VDSystem;

class PlayerCtrl : public engine::Component {
public:
    enum class PlayerState : int {
        Idle        = 0,
        Walk        = 1,
        Eat         = 2,
        ActionSwing = 3,
        VainSwing   = 4,
        Repair      = 5,
        Fishing     = 6,
        ScoopUp     = 7,
        Farming     = 8,
        Hurt        = 9,
        Dance       = 10,
        Death       = 11,
    };

    // What the hand slot holds, as the action button last saw it.
    enum class SelectItem : int {
        BareHands = 0,
        Another   = 1,
        Weapon    = 2,
        Wrench    = 3,
        Hammer    = 4,
    };

    // The clips the controller cross-fades to, by name (scene data); the animation states carry
    // the same names.
    struct AniClip {
        std::string idle_Ani       = "Idle";
        std::string walk_Ani       = "Walk";
        std::string attack_Ani     = "Attack";
        std::string eat_Ani        = "Eat";
        std::string hurt_Ani       = "Hurt";
        std::string dead_Ani       = "Dead";
        std::string dance_Ani      = "Dance";
        std::string fishing_Ani    = "Fishing";
        std::string endfishing_Ani = "EndFishing";
        std::string getUp_Ani      = "GetUp";
    };

    engine::Ref<VDSystem>           VD;
    engine::Ref<Inventory>          inventory;
    engine::Ref<JoyStick>           joyStick; // on the object tagged "JoyStick"
    engine::Ref<StatebarGauge>      statebarGauge;
    engine::Ref<PlayerAudioCtrl>    playerAudioCtrl; // on the model, the player's first child
    engine::Ref<HomeSystem>         homeSystem;
    engine::Ref<FaceBlinkUV>        faceBlinkUV;  // on "Model/Actor_Face"
    engine::Ref<SpeechBubble>       speechBubble; // on the object tagged "UIManager"
    Actor                           actor;        // the chosen character's row, set at start
    engine::Ref<engine::Transform>  playerTr;
    AniClip                         ani;
    engine::Ref<engine::Animator>   animation;           // the first animator on the player or its children
    engine::Ref<engine::GameObject> beardObj;            // "Model/Actor_Beard"
    bool                            actBtnTouch = false; // the action button is held
    bool                            isLive      = true;
    PlayerState                     PS          = PlayerState::Idle;

    float hp = 0.0f, hp_Max = 0.0f, hp_Innate = 0.0f;
    float heat = 0.0f, heat_Max = 0.0f;
    float hunger = 0.0f, hunger_Max = 0.0f; // what is left
    float water = 0.0f, water_Max = 0.0f;   // what is left
    float poo = 0.0f, poo_Max = 0.0f;       // what must get out

    float           dangerPer = 0.2f; // a danger icon shows below 20 %
    float           speechPer = 0.3f; // a remark comes below 30 %
    engine::Vector2 nextSpeechTime{30.0f, 70.0f};
    bool            startDying   = false;
    bool            recovering   = false; // a regeneration runs
    int             recoverCount = 6;     // heals per regeneration
    float           recoverPower = 5.0f;  // HP per regeneration heal

    // Movement.
    engine::Vector3                     lookDirection; // the last facing direction, from input or the target
    float                               speed        = 0.0f;
    float                               speed_Cur    = 0.0f;
    float                               speed_Innate = 0.0f;
    float                               attackP      = 0.0f;
    float                               attackR      = 0.0f;
    float                               sightRange   = 0.0f;
    engine::Ref<engine::CharacterMover> controller; // scene data
    bool                                building = false;
    bool                                fishing  = false;
    bool                                dontMove = false;

    // Poison: the tints of the body's material (scene data) and the face's, taken at start.
    bool                                             takePoison        = false;
    float                                            speedDownCount    = 0.0f; // seconds poisoned so far
    float                                            speedDownMaxCount = 0.0f; // the poisoning's length
    std::array<std::shared_ptr<engine::Material>, 2> pcMaterial;
    engine::Color                                    originColor = engine::Color::White(); // scene data
    engine::Color                                    poisonColor = engine::Color::White(); // scene data
    engine::Ref<engine::GameObject>                  stunEffect; // the poison's effect while it shows

    bool                            noDamage      = false;
    float                           noDamageTime  = 5.0f;
    int                             bloodEffectID = 28;
    int                             coughEffectID = 21;
    int                             waterEffectID = 16;
    int                             pooEffectID   = 22;
    engine::Ref<engine::GameObject> pooEffectObj; // the toilet's haze while it shows
    engine::Ref<engine::GameObject> targetObj;    // what the player aims at (the view scan's)

    // The player's ray masks: where scoops and casts look (layers 10 and 12), and the ground
    // beside a structure (layers 10, 11, 12 and 15).
    static constexpr engine::LayerMask kCastMask  = 5120;
    static constexpr int               kBuildMask = 39936;

    int buildMask = kBuildMask;
    // The eight cells around a structure, (x, z), in the order they are tried.
    std::array<std::array<int, 2>, 8> eightAngles{};

    // ---- wake-up and movement
    // The two steps of a new run's wake-up, started by the "GetUp" clip's events on the model's
    // sound component: lying still and invulnerable, then up and walking.
    engine::Routine AwakePlayer();
    engine::Routine GetUpPlayer();
    // Every frame while alive: the clip for the state, and one movement step by stick or keys.
    engine::Routine UpdateState();
    void            TouchInput();
    void            KeyboardInput();

    // ---- vitals
    // Damage; nothing at all while invulnerable. `deductDur` wears the armour.
    void Hurt(float damage, bool deductDur);
    // A creature's blow (the armour wears); a blow that kills names the creature in the death line.
    void HurtFromCreature(float damage, int creatureID);
    void Death();
    void CheckWhyDie();
    void StartNgginghurt();
    // Ends the dying state once no gauge is at its fatal end.
    void CheckNgginghurt();
    // A loaded run whose gauge was saved at its fatal end dies again slowly.
    void PlayerCheckStatus();
    void DownHunger(float power);
    void DownWater(float power);
    void DownHeat(float power);
    // HP up to the maximum; a dead player regains none.
    void Heal(float power);
    void EatFood(const Item& item);
    void DrinkWater(const Item& item);
    // The water part of a food: no sound, no poison.
    void DrinkWater(float power);
    // Water a felled water plant pours over the player; adds no poo.
    void PourWater(float power);
    void UpHeat(float power);
    void UpPoo(float power);
    // True when poo is down to 0.
    bool DownPoo(float power);
    // A visit to `toilet`: hidden beside it for 3 s while the poo gauge empties into poo items.
    // One visit at a time; a press during a visit does nothing.
    void GoToRestroom(engine::GameObject& toilet);
    // Poison: `percent` of the speed for `time` seconds; a second dose starts the time again.
    void AniSpeedDown(float percent, float time);
    // The hearthstone: beside the home, facing -z; false (and nothing happens) without a home.
    bool GoHome();
    // The first of the eight cells around `buildPos` whose ground is dirt, else `buildPos` 0.5
    // along z.
    [[nodiscard]] engine::Vector3 NearBuildPos(engine::Vector3 buildPos) const;
    // 70 % of the character's start values, poo at its start value, 5 s of invulnerability.
    void Revival();
    void MorningSpeechBubble();
    void NightSpeechBubble();
    void ShowBeardObject(bool grow);
    void SaveAll();
    void LoadAll();

    engine::Routine Ngginghurt();
    // Regeneration: six heals of 5 HP, 3 s apart.
    engine::Routine NggingHeal();
    engine::Routine NoDamageCount();
    engine::Routine WaitStateSpeechBubble();

    // ---- the player's actions: swings, scooping, fishing, the build grid and placing
    SelectItem                      selectItemType = SelectItem::BareHands;
    float                           notRightPower  = 0.1f;  // on an item's power when it is the wrong tool
    bool                            checkingArea   = false; // the build grid shows and follows
    bool                            ableBuild      = false; // the grid's cell is free (the grid's own check)
    engine::Ref<engine::GameObject> buildGridObj;           // tagged "BuildGridObj"
    engine::Ref<engine::Transform>  buildPivotTr;           // the player's second child, in front of it
    engine::Ref<engine::Transform>  buildGridTr;
    engine::LayerMask               layerMask = kCastMask;
    engine::Ref<engine::GameObject> floatObj; // the fishing float, "FishingFloat" of "UIManager"
    bool                            fishingChance  = false; // a fish bites
    float                           nonFishingTime = 5.0f;  // shortest wait for a bite
    float                           fishingTime    = 1.5f;  // how long a bite lasts
    int                             hitEffectID    = 11;
    int                             smokeEffectID  = 13;
    int                             lavaEffectID   = 14;
    int                             waveEffectID   = 15;
    engine::Ref<CreatureBase>       CB; // the last creature hit
    engine::Ref<NaturalObject>      NO; // the last tree or rock hit
    engine::Ref<BuildItem>          BI; // the last structure hit

    // The swing's hit, passed on by the model's sound component: while placing, in the scoop
    // state, and in the swinging, repairing and fertilising states. A hit that lands after the
    // button was released does nothing; one whose target was felled or hidden meanwhile only
    // swings.
    void SwingBuild();
    void ScoopUp();
    void Action();
    // Turns the player to face the target.
    void RotationToTarget();
    // The hit on one kind of target; `havePower` is false for a wrench and for a scoop that
    // met no liquid.
    void Attack(bool havePower);
    void DigTree(bool havePower);
    void DigRock(bool havePower);
    void DigTorchAndPlant();
    void DigBuild();
    // Water in the hand aimed at a bare farm plot waters the plot instead of being drunk: false
    // then, true (drink) otherwise.
    [[nodiscard]] bool ConfirmDrink();
    // A cast at water below the pivot; true when a line went out.
    bool StartFishing();
    // The button released while fishing: a catch during a bite, else the line comes in empty.
    void CheckFishing();
    void StopFishing();
    // The item id of a catch.
    [[nodiscard]] int RandomFishing() const;
    engine::Routine   Fishing();
    void              ShowBuildGrid();
    void              UnShowBuildGrid();
    // Every 0.1 s the grid snaps to the whole cell under the pivot (halves to the even
    // neighbour), unless a structure is being placed.
    engine::Routine MovingBuildGrid();
    // The hold bar of a placeable item is full: the item goes onto the grid's cell. False when
    // the cell is blocked or the electricity budget refuses it.
    bool ConstructBuilding();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Turns to `look` and walks away from it for this frame; false (no step) for no direction.
    bool MoveAlong(engine::Vector3 look);
    void CloseOpenWindow();
    void CrossFade(const std::string& clip, float seconds);
    // Lowers one of heat, hunger and water (by its gauge id) and starts dying at 0.
    void DownGauge(float& value, float max, float power, int gaugeId);
    void TakeIn(float& gauge, float power, int effectID);
    void TakePoison(const Item& item);
    // Water capped at its maximum (regeneration when it overflowed with hunger full), its bar
    // and its icon.
    void               CapWater();
    void               StartRegeneration();
    void               SetActionSpeeds(float factor);
    void               Tint(engine::Color color);
    engine::Routine    SpeedDownCount(float time);
    engine::Routine    InsideToilet(engine::Ref<engine::GameObject> toilet);
    engine::Routine    HidePlayer(engine::Ref<engine::GameObject> toilet);
    void               Remark(int index);
    [[nodiscard]] bool Speaking() const;

    float                           xx = 0.0f; // the raw vertical axis of the last keyboard step
    float                           zz = 0.0f; // the raw horizontal axis
    engine::WaitSeconds             delay2Sec{2.0f};
    engine::WaitSeconds             delay3Sec{3.0f};
    engine::WaitSeconds             delayNgginghurt{1.5f};
    engine::Ref<engine::GameObject> noDamageffect;
    int                             blowFrom_ = -1; // the creature whose blow is being taken

    // ---- the player's actions
    // The objects the actions work with, found at creation; the grid and the float hidden at start.
    void FindActionObjects();
    void HideActionObjects();
    // The target while it still stands: none once it was destroyed, felled or hidden.
    [[nodiscard]] engine::GameObject* LiveTarget() const;
    // A hit at a tree, a rock or a creature through `hurt`: the right tool (of `rightType`) hits
    // in full, any other item with a tenth of its power; then the hand item wears.
    void Strike(bool havePower, int rightType, const std::function<void(float)>& hurt);
    // The hit on the target by its tag (a repair has dealt with a structure before).
    void HitByTag(engine::GameObject& target, bool havePower);
    void SwingSound();

    engine::WaitSeconds delay01Sec{0.1f};
};

} // namespace vorrowdun
