// The player controller on the root of the player object: the chosen character, the five gauges
// and everything that drains them, hurts and heals, the dying state a gauge at its fatal end
// starts, death with its cause, revival, the remarks the character makes, the beard, and the save
// and restore of the player's place and gauges.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/data/Actor.h"

namespace vorrowdun {

class FaceBlinkUV;
class HomeSystem;
class Inventory;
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

    engine::Ref<VDSystem>           VD;
    engine::Ref<Inventory>          inventory;
    engine::Ref<StatebarGauge>      statebarGauge;
    engine::Ref<PlayerAudioCtrl>    playerAudioCtrl; // on the model, the player's first child
    engine::Ref<HomeSystem>         homeSystem;
    engine::Ref<FaceBlinkUV>        faceBlinkUV;  // on "Model/Actor_Face"
    engine::Ref<SpeechBubble>       speechBubble; // on the object tagged "UIManager"
    Actor                           actor;        // the chosen character's row, set at start
    engine::Ref<engine::Transform>  playerTr;
    engine::Ref<engine::Animator>   animation; // the first animator on the player or its children
    engine::Ref<engine::GameObject> beardObj;  // "Model/Actor_Beard"
    bool                            isLive = true;
    PlayerState                     PS     = PlayerState::Idle;

    float hp = 0.0f, hp_Max = 0.0f, hp_Innate = 0.0f;
    float heat = 0.0f, heat_Max = 0.0f;
    float hunger = 0.0f, hunger_Max = 0.0f; // what is left
    float water = 0.0f, water_Max = 0.0f;   // what is left
    float poo = 0.0f, poo_Max = 0.0f;       // what must get out

    float           dangerPer = 0.2f; // a danger icon shows below 20 %
    float           speechPer = 0.3f; // a remark comes below 30 %
    engine::Vector2 nextSpeechTime{30.0f, 70.0f};
    bool            startDying    = false;
    float           speed         = 0.0f;
    float           speed_Cur     = 0.0f;
    float           speed_Innate  = 0.0f;
    float           attackP       = 0.0f;
    float           attackR       = 0.0f;
    float           sightRange    = 0.0f;
    bool            building      = false;
    bool            fishing       = false;
    bool            dontMove      = false;
    bool            noDamage      = false;
    float           noDamageTime  = 5.0f;
    int             bloodEffectID = 28;
    int             coughEffectID = 21;

    // Damage; nothing at all while invulnerable. `deductDur` wears the armour.
    void Hurt(float damage, bool deductDur);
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
    // 70 % of the character's start values, poo at its start value, 5 s of invulnerability.
    void Revival();
    void MorningSpeechBubble();
    void NightSpeechBubble();
    void ShowBeardObject(bool grow);
    void SaveAll();
    void LoadAll();

    engine::Routine Ngginghurt();
    engine::Routine NoDamageCount();
    engine::Routine WaitStateSpeechBubble();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Lowers one of heat, hunger and water (by its gauge id) and starts dying at 0.
    void               DownGauge(float& value, float max, float power, int gaugeId);
    void               Remark(int index);
    [[nodiscard]] bool Speaking() const;

    engine::WaitSeconds             delayNgginghurt{1.5f};
    engine::Ref<engine::GameObject> noDamageffect;
};

} // namespace vorrowdun
