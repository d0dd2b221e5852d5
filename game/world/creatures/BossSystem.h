// The boss fight: the altar's cast, the summoned field boss and the fight's three ends.
// Stand-in until the world subsystem lands: only the summon flag, and the end of the altar's
// spell as the player sees it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class BossSystem : public engine::Component {
public:
    static engine::Ref<BossSystem> instance;

    bool calledBoss = false; // a boss is summoned

    // Ends the altar's summoning spell: the player stops dancing.
    void StopCastSpell();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
