// A natural object standing on the map: a tree, bush, grass, rock, box, flag or farm plot.
// Stand-in until the world subsystem lands: its HP, and on the blow that takes it to 0 its drops
// go to the ground and it is hidden back into its pool.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace vorrowdun {

class NaturalObject : public engine::Component {
public:
    int              naturalID = 0; // its row of the natural-object table
    float            hp        = 0.0f;
    std::vector<int> dropItems; // item ids dropped when it goes

    // A blow: HP falls by `damage`; at 0 or below it drops its items and is hidden.
    void Hurt(float damage);
};

} // namespace vorrowdun
