// The craft recipes (one per crafted item) and the anvil's repair recipes (one per repairable
// tool, weapon and armour piece), built when the game scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Blueprint.h"
#include "game/data/ItemDatabase.h"
#include "game/data/Repairprint.h"

#include <vector>

namespace vorrowdun {

class BlueprintDatabase : public engine::Component {
public:
    std::vector<Blueprint>    blueprints;   // 78 rows
    std::vector<Repairprint>  repairPrints; // 31 rows
    engine::Ref<ItemDatabase> database;     // found by the tag "ItemDatabase"

    // Replaces the repair materials texts by the run's language.
    void ChangeLanguage();

    // The craft recipe of item `id`, or nullptr when nothing makes it.
    [[nodiscard]] const Blueprint* FindBlueprint(int id) const;
    // The position in `repairPrints` of the repair recipe of item `id`, or -1.
    [[nodiscard]] int FindRepairIndex(int id) const;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
