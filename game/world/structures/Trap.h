// The wooden trap: it bites every living creature standing in it, at once when the first steps
// in and then every reload while any stays. A creature hidden while it stood there (an event
// animal that vanished, a boss sent away) is dropped like a dead one, never bitten unseen.
// It sits on the trigger of its bite, under the trap's structure.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace vorrowdun {

class CreatureBase;

class Trap : public engine::Component {
public:
    std::vector<engine::Ref<CreatureBase>> creatureBaseList;      // inside, each once
    bool                                   attacking = false;     // "CheckcState" runs
    float                                  power     = 0.0f;      // each bite
    engine::WaitSeconds                    delayReloadTime{0.8f}; // the wait between bites

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine CheckcState();
};

} // namespace vorrowdun
