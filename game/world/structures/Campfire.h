// A campfire's fire (the trigger child "Fire" of structure 46): raw meat and raw fish lying in it
// are cooked, one pass over what lies there every half second while anything does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace vorrowdun {

class DroppedItem;

class Campfire : public engine::Component {
public:
    std::vector<engine::Ref<DroppedItem>> droppedItemList; // what lies in the fire, each once
    bool                                  cooking       = false;
    int                                   smokeEffectID = 13;
    float                                 reloadTime = 1.0f; // the campfire item's speed from its first frame
    int                                   dropItemLayer = 21;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // The cooking passes ("CheckcState"), until nothing lies in the fire.
    engine::Routine CheckcState();
};

} // namespace vorrowdun
