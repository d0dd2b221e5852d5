// The purifier's recipes: an empty bottle or bucket becomes a clean one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PurifierItem.h"

#include <vector>

namespace vorrowdun {

class PurifierDatabase : public engine::Component {
public:
    std::vector<PurifierItem> blueprints;
    engine::Ref<ItemDatabase> database; // found by the tag "ItemDatabase"

    // The recipe of item `id`, or nullptr.
    [[nodiscard]] const PurifierItem* Find(int id) const;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
