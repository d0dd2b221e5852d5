// The one table of the order in which the game's components run their creation and start code
// when scenes load, and the "A before B" rules the game's code relies on, checked by a test
// against the order the engine actually runs.
#pragma once

#include "engine/core/ScriptOrder.h"

#include <typeindex>
#include <vector>

namespace vorrowdun {

class ScriptOrder {
public:
    enum class Phase : int { Creation = 0, Start = 1 };

    // `before` runs its `phase` code before `after` does, for the reason given.
    struct Pair {
        std::type_index before;
        std::type_index after;
        Phase           phase;
        const char*     why;
    };

    // One row per type: lower runs first; types not listed have 0.
    [[nodiscard]] static const std::vector<engine::ScriptOrderRow>& Rows();
    [[nodiscard]] static const std::vector<Pair>&                   Pairs();
    // Gives the table to the current engine.
    static void Apply();
};

} // namespace vorrowdun
