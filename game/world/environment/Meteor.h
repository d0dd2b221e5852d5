// A falling meteor of a shower, on the child of the pooled "Meteor" effect: it falls from seven
// units over the ground where the effect was shown, strikes the player and the structures within
// its reach as it reaches the ground, and puts its effect away a little below it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace vorrowdun {

class Meteor : public engine::Component {
public:
    static constexpr float kStartHeight = 7.0f; // local, over the effect's place

    engine::Ref<engine::Transform>             thisTr;
    float                                      power    = 20.0f; // to the player; structures take 3 times it
    bool                                       firstSet = false;
    bool                                       fire     = false; // it has struck on this fall
    float                                      speed    = 4.0f;  // units per second
    float                                      range    = 2.5f;  // the strike's radius
    float                                      fireY    = 0.0f;  // the world height it strikes at
    float                                      removeY  = -3.0f; // and where it is put away
    engine::LayerMask                          targetMask = 0;   // scene data
    std::vector<engine::Ref<engine::Collider>> targetsInViewRadius;

    // The strike: the player within reach is hurt (and the armour worn), each structure takes
    // three times as much; then the explosion and its sound.
    void            FireMeteor();
    engine::Routine PathUpdate();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    double fallStart_ = 0.0; // the scaled time it was shown at
};

} // namespace vorrowdun
