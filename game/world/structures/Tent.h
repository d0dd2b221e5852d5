// A placed tent (structure 45), which the player can make the home: when the home tent goes away
// (it fell or was taken apart) the home goes with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class HomeSystem;

class Tent : public engine::Component {
public:
    engine::Ref<HomeSystem> homeSystem; // on the object tagged "UIManager", at creation

protected:
    void OnCreate() override;
    // During play only: a scene that unloads hides nothing, so no notice comes at teardown.
    void OnDisable() override;
};

} // namespace vorrowdun
