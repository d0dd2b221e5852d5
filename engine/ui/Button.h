// A button: a click on it (pressed and released on it without dragging) runs its listeners,
// while it and every canvas group above it are interactable. It needs an image on its object
// or below it for touches to hit.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/Pointer.h"

namespace vorrowdun::engine {

class Button : public Component, public ClickHandler {
public:
    // The listeners, run in the order added; an equal one added again stays once.
    [[nodiscard]] CallbackList& Clicked() { return clicked_; }
    // A button that is not interactable still takes its clicks, so they reach no parent.
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void               SetInteractable(bool on) { interactable_ = on; }

protected:
    void OnClicked(const PointerEvent& e) override;

private:
    CallbackList clicked_;
    bool         interactable_ = true;
};

} // namespace vorrowdun::engine
