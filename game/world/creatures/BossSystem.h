// The boss fight: the altar's cast, the summoned field boss and the fight's three ends.
// Stand-in until the world subsystem lands: the summon flag, and the altar's cast as the player
// sees it (the player dances until the cast is cancelled); no boss comes yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class BossSystem : public engine::Component {
public:
    static engine::Ref<BossSystem> instance;

    bool                            calledBoss = false; // a boss is summoned
    bool                            casting    = false; // a summoning cast runs
    engine::Ref<engine::GameObject> curAltarObj;        // the altar casting

    // The cast starts at `altar`: the player dances, facing world -z.
    void StartCastSpell(engine::GameObject& altar);
    // The cast is cancelled: no altar, the player idle.
    void StopCastSpell();
    // The field boss died: the fight's end, which the boss fight brings; nothing yet.
    void DeathBoss() {}

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
