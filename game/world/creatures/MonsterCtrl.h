// A zombie of the night's waves, or a monster the bone extract lures. Released, a zombie goes for
// the player or for a structure it picked; on its way it turns on the structures and towers it
// meets, on the trees the player planted when it cannot reach the player, and jumps to a point
// near the player when it falls too far behind. The stone thrower throws, the bomber blasts
// everything around it and dies, the bulky zombie raises dust at every blow. Zombies grow
// stronger every five days; a killed zombie comes back while the night lasts.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/world/creatures/CreatureBase.h"

namespace vorrowdun {

class MonsterCtrl : public CreatureBase {
public:
    static constexpr int         kThrower          = 20;
    static constexpr int         kBomber           = 21;
    static constexpr int         kBulky            = 19;
    static constexpr int         kReleaseDraws     = 11; // a draw of 0..10 ...
    static constexpr int         kPlayerBelow      = 8;  // ... below 8 sends it for the player
    static constexpr float       kThrowAtTree      = 3.0f;
    static constexpr float       kBlowOnTree       = 5.0f;
    static constexpr float       kBlastReach       = 2.0f;
    static constexpr float       kBlastOnStructure = 10.0f;
    static constexpr float       kBlastOnPlant     = 8.0f;
    static constexpr const char* kHandPath =
        "Model/Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/"
        "Bip01 R Forearm/Bip01 R Hand";

    engine::Ref<engine::GameObject> nearTreeTarget; // a planted tree it goes for, until felled or gone
    engine::Ref<engine::GameObject> firstBuildObj;  // the structure picked at release
    engine::Ref<engine::Transform>  firstBuildTr;
    int                             atkEffectID = 12;
    engine::Ref<engine::Transform>  handPosition; // the thrower's hand

    void            SetTarget() override;
    void            StartTracing() override {}
    engine::Routine CheckCreatureState() override;
    void            Attack() override;
    engine::Routine PushObjectPool() override;
    bool            Hurt(float damage) override;
    engine::Routine FindBuildTarget() override;
    // The bomber's blast on everything around it, each hit 0.01 s after the one before.
    engine::Routine WideAttack();
    // Death with a chance for each item and its coins.
    void Death();

protected:
    // The tree it turns on before its structure or the player.
    [[nodiscard]] engine::Vector3 AimPoint() const override;
    void                          OnStart() override;
    void                          OnEnable() override;
    void                          OnDisable() override;

private:
    [[nodiscard]] bool IsZombie() const { return creature.creatureType == Creature::CreatureType::Zombie; }
    void               Strengthen();
    // The target it is left with when the one it struck at is gone: the player.
    void BackToPlayer();
    void Throw(engine::Transform& at, float power) const;
    // The first tower in the last scan, for a creature that goes for towers first.
    void SearchFirstTower();
};

} // namespace vorrowdun
