/*
 * Registers the "End" handler at construction, so that message hides the owning object.
 */
#include "game/core/feedback/EndFalse.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

EndFalse::EndFalse() {
    OnMessage("End", [this] { End(); });
}

void EndFalse::End() {
    gameObject().SetActive(false);
}

} // namespace vorrowdun
