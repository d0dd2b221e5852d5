// A projectile: a tower's shot at a creature, or what a creature throws at the player, a structure
// or a tree. Projectiles are pooled effects: a shot hands one its target and damage and shows it;
// it flies while shown and goes back to its pool (hidden) when it hits its target, when it has
// flown its range or when the target is gone. Only the target's own object is hit: every other
// collider on the way is passed through.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace vorrowdun {

class ProjectileBase : public engine::Component {
public:
    // What a creature's projectile does to each kind of target: its damage times this.
    static constexpr float kPlayerFactor    = 1.0f;
    static constexpr float kStructureFactor = 2.5f;
    static constexpr float kTreeFactor      = 5.0f;

    engine::Ref<engine::Transform>     target;
    engine::Ref<engine::TrailRenderer> trail;                // found at creation
    bool                               enemy        = false; // (template data) a creature's projectile
    bool                               attackable   = true;  // (template data) a hit hurts the target
    float                              range        = 10.0f; // the longest flight
    float                              speed        = 15.0f; // units per second
    float                              damageAmount = 5.0f;  // until set
    float                              distance     = 0.0f;  // flown so far in this flight

    // The flight, started whenever the projectile is shown; this one does not move.
    virtual engine::Routine PathUpdate();
    // Called by the effect pools before the projectile is shown.
    virtual void SetValue(engine::Transform& tg, float power);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Whether the target can still be flown at: it exists and is shown.
    [[nodiscard]] bool TargetShown() const;
    // One step of `step` units along the projectile's facing, counted in `distance`.
    void Advance(float step);
    // The flight is over: the trail is cleared, the target forgotten, the projectile hidden.
    void Finish();

private:
    // The hit on the target's object; false when it does not count and the projectile flies on.
    [[nodiscard]] bool HitTarget(engine::GameObject& hit) const;
};

} // namespace vorrowdun
