// Drives a button's press animation: the animator trigger "Pressed" on press, "Normal" on release.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Pointer.h"

namespace vorrowdun {

class ButtonAnimation : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<engine::Animator> animator;

protected:
    void OnStart() override;
    void OnPressed(const engine::PointerEvent& e) override;
    void OnReleased(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
