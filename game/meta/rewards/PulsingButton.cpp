/*
 * Keeps a button's scale swinging around its size at creation and sends its clicks to the derived
 * class's Open.
 */
#include "game/meta/rewards/PulsingButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/meta/rewards/Pulse.h"

namespace vorrowdun {

void PulsingButton::OnCreate() {
    temp = localScalex = transform().LocalScale().x;
}

void PulsingButton::OnStart() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        button->Clicked().Clear();
        button->Clicked().Add(
            engine::Callback(engine::Ref<engine::Object>(this), "Open", [this] { Open(); }));
    }
}

void PulsingButton::OnFrame() {
    // With scale 1 and the default fields, x moves 0.008 a frame and turns just outside 0.9..1.1.
    Pulse(transform(), temp - size, temp + size, sizeSpeed * 0.01f, direction);
}

} // namespace vorrowdun
