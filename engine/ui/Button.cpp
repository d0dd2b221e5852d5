/*
 * Passes a click on to the listeners once the button and its canvas groups allow it.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Canvas.h"

namespace vorrowdun::engine {

void Button::OnClicked(const PointerEvent& /*e*/) {
    if (interactable_ && CanvasGroup::InteractableAt(gameObject())) clicked_.Invoke();
}

} // namespace vorrowdun::engine
