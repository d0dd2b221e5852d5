// What every creature that fights or can be fought shares: animals, zombies, lure monsters,
// faction warriors, the event animal and the field bosses. Its live stats come from its own copy
// of its row of the creature table; it scans for targets once a second, hits once per attack
// clip event, flashes when hurt, dies with drops and coins, takes the towers' debuffs and goes
// back to its pool. The behaviour classes replace some of its nine virtual operations.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionSpace.h"
#include "engine/render/Renderer.h"
#include "game/data/Creature.h"

#include <memory>
#include <string>
#include <vector>

namespace vorrowdun {

class BuildItem;
class VDSystem;

class CreatureBase : public engine::Component {
public:
    enum class CreatureState : int { Idle = 0, Patrol = 1, Trace = 2, Attack = 3, Hurt = 4, Death = 5 };

    // The clips the state loops cross-fade to, by the names of the model's animation states.
    struct AniClip {
        std::string idle_Ani   = "Idle";
        std::string walk_Ani   = "Walk";
        std::string attack_Ani = "Attack";
        std::string hurt_Ani   = "Hurt";
        std::string dead_Ani   = "Dead";
    };

    static constexpr float kAgentStopShort = 0.7f; // the agent halts this far inside atkDist

    engine::Ref<VDSystem>           VD;
    engine::Ref<engine::NavAgent>   agent;
    engine::Ref<engine::Transform>  target;    // where it heads: prey, waypoint, structure
    int                             index = 0; // in its pool (set by the population)
    Creature                        creature;  // its own copy of its row (set by the population)
    CreatureState                   creatureState = CreatureState::Idle;
    bool                            isLive        = false; // from activation until death
    engine::Ref<engine::Transform>  playerTr;
    engine::Ref<engine::Transform>  creatureTr;
    engine::Ref<engine::Collider>   thisCollider; // the sphere collider, else the capsule
    AniClip                         ani;
    engine::Ref<engine::Animator>   animation;                 // on the child "Model"
    bool                            isGrowl           = true;  // (template data)
    bool                            goBack            = false; // running home past the leash
    float                           hp                = 100.0f;
    float                           atkPower          = 0.0f;
    float                           runSpeed          = 0.0f;
    float                           walkSpeed         = 0.0f;
    float                           walkAniSpeed      = 1.0f; // (template data)
    float                           speedDownCount    = 0.0f;
    float                           speedDownMaxCount = 0.0f;
    bool                            atkPowerDown      = false;
    bool                            atkSpeedDown      = false;
    float                           powerDownCount    = 0.0f;
    float                           powerDownMaxCount = 0.0f;
    bool                            beginTracing      = false; // provoked in this life
    float                           distance          = 0.0f;
    bool                            updateRotation    = false;
    float                           rotationSpeed     = 1.5f; // (template data)
    engine::Ref<engine::Renderer>   meshRender;               // at "Model/Mesh3D"
    engine::Ref<BuildItem>          nearBuildScript;
    engine::Ref<engine::Transform>  nearBuildTr;         // when set, the attack and turning target
    bool                            firstTower = false;  // (template data) zombies
    engine::LayerMask               targetMask = 0;      // (template data)
    std::vector<engine::Collider*>  targetsInViewRadius; // the scan's result, only while it runs
    float                           tempDist    = 1000.0f;
    float                           dstToTarget = 0.0f;
    engine::Ref<engine::GameObject> tempTargetObj;
    engine::Vector3                 direction;
    engine::WaitSeconds             delayFrame1{1.0f};
    engine::WaitSeconds             delayFrame07{0.7f};

    // The nine operations, in their order.
    // The population releases a zombie: its chase target.
    virtual void SetTarget() {}
    // Turning toward the structure target, else the player, each frame while updateRotation.
    virtual engine::Routine RotateTowards();
    // Provoked: a chase or a flight begins.
    virtual void StartTracing() {}
    // The state loop that moves the creature.
    virtual engine::Routine CheckCreatureState();
    // One blow, from the attack clip's event only.
    virtual void Attack();
    // Back into the pool after death.
    virtual engine::Routine PushObjectPool();
    // A blow taken: true while it still lives after it.
    virtual bool Hurt(float damage);
    // Death without drops or coins (the morning, a blast of its own).
    virtual void ForceDeath();
    // The target scan, once a second.
    virtual engine::Routine FindBuildTarget();

    void            StartRotation();
    void            StopRotation();
    engine::Routine ChangeMaterial();
    // Death with its drops and coins.
    void Death();
    // The towers' debuffs: `percent` of the row's value taken away for `time` seconds.
    void            AttackPowerDown(float percent, float time);
    void            AttackSpeedDown(float percent, float time);
    engine::Routine PowerDownCount();
    engine::Routine SpeedDownCount();
    // The nearest structure or player of the last scan (the first of equals); the second
    // admits the trees the player planted.
    void SearchNearTarget();
    void SearchNearTargetWithTree();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Helpers of the behaviour classes.
    void CrossFade(const std::string& clip, float seconds = 0.1f) const;
    // The clip at full weight at once.
    void               BlendFull(const std::string& clip) const;
    void               SetAgentSpeed(float speed) const;
    void               SetWalkClipSpeed(float speed) const;
    void               SetAttackClipSpeed(float speed) const;
    void               SetCulling(engine::AnimationCulling culling) const;
    void               SetDestination(engine::Vector3 point) const;
    [[nodiscard]] bool PlayerAlive() const;
    // The blow of an attack: on the structure target (`structureTimes` the attack power), else
    // on the player within reach.
    void Blow(float structureTimes);
    // The player takes a blow of this creature (its armour wears).
    void HurtPlayer(float damage) const;
    // The colliders on targetMask within `radius`.
    void ScanAround(float radius);
    // The blood effect at the creature.
    void BloodEffect() const;
    // What every blow taken on a living creature does: blood, the hurt clip (faded in over
    // `fade` seconds, or at once for 0), the flash and the HP. False when it leaves no HP: the
    // caller's death follows.
    bool TakeBlow(float damage, float fade);
    // Where the creature turns to: its structure target, else the player.
    [[nodiscard]] virtual engine::Vector3 AimPoint() const;
    // The steps every death shares; `drops` with its items and coins, through `dropItems`.
    void Die(bool drops, bool randomDrops);
    // The creature's own position and the player's.
    [[nodiscard]] engine::Vector3 Position() const { return transform().Position(); }
    [[nodiscard]] engine::Vector3 PlayerPosition() const;

private:
    void Search(bool withTrees);

    std::shared_ptr<engine::Material> oriMaterial_; // the model's own look
};

} // namespace vorrowdun
