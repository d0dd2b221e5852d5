// A small window's bounce ("Boing") each time it is shown after its first frame.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vorrowdun {

class WindowAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool                          firstSet = false;

protected:
    void OnStart() override;
    void OnEnable() override;
};

} // namespace vorrowdun
