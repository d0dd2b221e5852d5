// The sign-in's double-claim panel: the holder of its ad and close buttons; the ad button
// pulses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class DoubleCaim : public engine::Component {
public:
    engine::Ref<engine::Transform> AdsBut;   // scene data
    engine::Ref<engine::Transform> CloseBut; // scene data
    bool                           direction = true;

protected:
    void OnFrame() override;
};

} // namespace vorrowdun
