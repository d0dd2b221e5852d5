// One row of the effect catalogue: an effect id, its template under "Effect/" and how many
// instances its pool makes when the game scene starts.
#pragma once

#include <string>

namespace vorrowdun {

struct PoolInfo {
    int         ID = 0; // equals the row's index and the pool's index
    std::string name;   // the template's name under "Effect/"
    int         length = 0;

    PoolInfo(int id, std::string n, int count) : ID(id), name(std::move(n)), length(count) {}
};

} // namespace vorrowdun
