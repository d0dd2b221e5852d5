// A skill tower (speed-down, power-down, healing), found in the children of its structure:
// the player casts its skill with the structure button.
// Stand-in until the structures subsystem lands: whether it is ready; a cast uses it up for good.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class SkillTowerBase : public engine::Component {
public:
    bool possible = true; // ready to cast

    // Casts the skill when the tower is ready; nothing otherwise.
    void CastSkill() {
        if (!possible) return;
        possible = false;
    }
};

} // namespace vorrowdun
