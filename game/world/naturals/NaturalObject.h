// A natural object standing on the map: a tree, bush, cactus, weed, flower, mushroom, rock,
// meteor rock, special box, faction flag, billboard or farm plot. It keeps its HP, flashes when
// hit and, at 0 HP, goes to the natural manager, which removes it by its row's kind; a cactus
// pours its water on the player and a billboard offers a rewarded ad.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace vorrowdun {

class NaturalObject : public engine::Component {
public:
    static constexpr int kCactus      = 10;
    static constexpr int kSmallCactus = 11;
    // A blow this strong breaks a billboard without offering its ad (the nuclear missile's).
    static constexpr float kNoAdDamage = 900.0f;

    int                           naturalIndex = 0;     // its place in the manager's pool that made it
    int                           naturalID    = 0;     // its row of the natural table; the manager sets it
    bool                          userCreated  = false; // planted by the player; cleared when shown
    engine::Ref<engine::Renderer> meshRender;           // found at creation
    float                         hp = 0.0f;

    // A blow from the player, a creature's wide attack or a strike. At 0 HP or below the object
    // goes by its row's kind, and the dust rises.
    void Hurt(float damage);
    // A blow from a zombie or an enemy projectile: true while the object still stands. At 0 HP it
    // is only hidden (and leaves the planted list): no drops, no water, no sapling.
    bool HurtFromNPC(float damage);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    // The hit flash: bright for 0.15 s. Every hit starts its own.
    engine::Routine ChangeMaterial();
    // Full HP of its row.
    void ResetHp();
    void Flash();

    // What the model is drawn with when it is not flashing. The design gives every natural model
    // one shared material; ours are plain colours, so each model keeps the one it was made with.
    std::shared_ptr<engine::Material> oriMaterial_;
};

} // namespace vorrowdun
