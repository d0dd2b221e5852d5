/*
 * Drops the player's home when the tent that is hidden is the recorded one; other tents leave it
 * alone.
 */
#include "game/world/structures/Tent.h"

#include "engine/core/GameObject.h"
#include "game/core/player/HomeSystem.h"
#include "game/data/FindTagged.h"

namespace vorrowdun {

void Tent::OnCreate() {
    homeSystem = TaggedComponent<HomeSystem>("UIManager");
}

void Tent::OnDisable() {
    if (homeSystem && homeSystem->homeOBJ.Get() == &gameObject()) homeSystem->CancelHome();
}

} // namespace vorrowdun
