// A shooting tower: it keeps the creatures inside its range and, while any is there, fires
// pooled projectiles at them on its own. The watch tower and the cannon fire each their way.
// Its range is a sphere trigger on a child; the tower hears it (ChildTriggers).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/feedback/SoundMngr.h"

#include <vector>

namespace vorrowdun {

class CreatureBase;

class AttackTowerBase : public engine::Component {
public:
    std::vector<engine::Ref<CreatureBase>> creatureBaseList;    // in range, each once, in order of coming
    bool                                   attacking   = false; // the firing routine runs
    float                                  range       = 0.0f;
    float                                  power       = 0.0f;
    bool                                   strongSound = false;   // (template data) the second shot sound
    engine::Ref<engine::Transform>         muzzlePosition;        // where shots leave
    int                                    muzzleEffectID = 11;   // (template data) the muzzle flash
    int                                    bulletID       = 0;    // (template data) the projectile effect
    float                                  reloadTime     = 2.0f; // until the first frame

    // The firing routine, started by the name "CheckState"; this one only yields once.
    virtual engine::Routine CheckState();
    // One shot at the listed creature at `index`; this one does nothing.
    virtual void Attack(int index);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The shot sound at the tower, the muzzle flash and the projectile at the listed creature.
    void Shoot(int index, const SoundMngr::Clip SoundMngr::*sound) const;
};

} // namespace vorrowdun
