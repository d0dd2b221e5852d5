// The laboratory's recipes: the skill towers and the altar, which also cost coins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryItem.h"

#include <vector>

namespace vorrowdun {

class LaboratoryDatabase : public engine::Component {
public:
    std::vector<LaboratoryItem> blueprints;
    engine::Ref<ItemDatabase>   database; // found by the tag "ItemDatabase"

    // The recipe of item `id`, or nullptr.
    [[nodiscard]] const LaboratoryItem* Find(int id) const;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
