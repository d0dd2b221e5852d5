// The structures the player placed, with their pools, the electricity budget, saplings, torches,
// storage boxes, the home tent and the boss's altar.
// Stand-in until the structures subsystem lands: nothing is placed; the structures, saplings,
// torches and boxes are the records a loaded run brought, saved back as they came.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/save/BuildData.h"
#include "game/core/save/ItemDataList.h"

#include <vector>

namespace vorrowdun {

class BuildMngr : public engine::Component {
public:
    static engine::Ref<BuildMngr> instance;

    std::vector<BuildData>       buildObjs;       // placed structures, in pool order
    std::vector<ItemDataList>    storageItemList; // one per storage box, in the order of buildObjs
    int                          homeIndex  = -1; // the home tent in buildObjs
    int                          altarIndex = -1; // the boss's altar in buildObjs
    std::vector<BuildData>       plantObjs;       // saplings
    std::vector<engine::Vector3> torchObjPos;

    // Writes the structures, boxes, home, altar, saplings and torches into the level's record.
    void SaveAll();
    // A loaded run: the structures, boxes, saplings and torches as saved.
    void LoadAll();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
