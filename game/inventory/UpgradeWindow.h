// The upgrade window: the structure beside the player and its next level.
// Stand-in until the upgrade window lands: it remembers the structure it was opened for and
// shows nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class UpgradeWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> curSelecObject; // the structure being upgraded
    int                             curSelecObjectID = -1;
};

} // namespace vorrowdun
