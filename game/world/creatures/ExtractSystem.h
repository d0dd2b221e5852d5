// How a bone-extract lure calls monsters, on the population manager's object: each call brings a
// group of two or three, each drawn from the monster ids; a lure calls three times, 20 s apart
// after the first.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace vorrowdun {

class ExtractSystem : public engine::Component {
public:
    std::vector<int> monsterIDs = {15, 16}; // Spider_ZB, Wolf_ZB
    int              spaceTime  = 20;       // seconds between calls after the first
    int              runAmount  = 3;        // calls per lure
    int              callAmount = 2;        // a group is this many or one more

    // One group of monsters, brought by the population manager.
    void CallExtraMonster();
};

} // namespace vorrowdun
