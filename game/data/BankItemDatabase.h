// The bank's prices: coins for selling and buying a fixed amount of a resource.
#pragma once

#include "engine/core/Component.h"
#include "game/data/BankItem.h"

#include <vector>

namespace vorrowdun {

class BankItemDatabase : public engine::Component {
public:
    std::vector<BankItem> blueprints;

    // The row of item `id`, or nullptr.
    [[nodiscard]] const BankItem* Find(int id) const;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
