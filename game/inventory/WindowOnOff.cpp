#include "game/inventory/WindowOnOff.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

void WindowOnOff::CloseAnimation() {
    gameObject().SetActive(false);
}

} // namespace vorrowdun
