// A light source in the night: while it is shown it holds a light hole of the night overlay at
// its place, `lightSize` across, and gives it back when it is hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class FogMaskMngr;

class FogMaskAsset : public engine::Component {
public:
    engine::Ref<FogMaskMngr> fogMaskMngr;      // on the object tagged "FogMaskManager", found at creation
    float                    lightSize = 3.0f; // scene data
    int                      poolIndex = -1;   // the hole it holds

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vorrowdun
