#include "game/scenes/ScriptOrder.h"

namespace vorrowdun {

const std::vector<engine::ScriptOrderRow>& ScriptOrder::Rows() {
    // type                          creation  start
    static const std::vector<engine::ScriptOrderRow> rows = {};
    return rows;
}

const std::vector<ScriptOrder::Pair>& ScriptOrder::Pairs() {
    // before                        after                         phase   why
    static const std::vector<Pair> pairs = {};
    return pairs;
}

void ScriptOrder::Apply() {
    engine::SetScriptOrder(Rows());
}

} // namespace vorrowdun
