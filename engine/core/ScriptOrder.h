// The order of creation and start hooks across component types, as scene data gives it. Lower
// runs first; types not listed have 0; equal priority keeps load-request order, then depth-first
// hierarchy order, then add order.
#pragma once

#include <typeindex>
#include <vector>

namespace vorrowdun::engine {

struct ScriptOrderRow {
    std::type_index type;
    int             creation = 0;
    int             start    = 0;
};

// Replaces the current engine's table.
void SetScriptOrder(std::vector<ScriptOrderRow> rows);

} // namespace vorrowdun::engine
