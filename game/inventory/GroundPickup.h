// What the player picks up from the ground, ground items and coin piles alike: the player's view
// scan sends it "CallMovingEatItem", and from within 3 units it glides to the player at the
// player's speed plus 2, following wherever the player goes, until it is within 0.3 units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class VDSystem;

class GroundPickup : public engine::Component {
public:
    engine::Ref<engine::Transform> playerTr;
    int                            index     = 0; // in its pool
    float                          traceDist = 3.0f;
    float                          eatDist   = 0.3f;
    float                          distance  = 10.0f; // to the player, as last measured
    float                          speed     = 5.0f;  // of the glide, set as it starts
    bool                           moving    = false; // gliding

    // The view scan's message: starts the glide when `Accepts` says so.
    void CallMovingEatItem();

protected:
    void OnCreate() override;
    void OnEnable() override;

    // Whether it may glide now.
    [[nodiscard]] virtual bool Accepts() const = 0;
    // It has reached the player.
    virtual void Arrive() = 0;

private:
    engine::Routine MovingEatItem();

    engine::Ref<VDSystem> VD;
};

} // namespace vorrowdun
