// The summoning altar (structure 82): pressing its structure button starts the cast that calls
// the field boss, or cancels a cast that runs.
// Stand-in until the creature subsystem lands: the cast as the boss system holds it.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class Altar : public engine::Component {
public:
    // A boss already summoned: notice 19. A cast running: it is cancelled. Otherwise the cast
    // starts at this altar.
    void CastSpell();
};

} // namespace vorrowdun
