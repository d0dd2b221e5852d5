#include "game/core/run/GameMngr.h"

namespace vorrowdun {

engine::Ref<GameMngr> GameMngr::instance;

void GameMngr::OnCreate() {
    if (!instance) instance = this;
}

} // namespace vorrowdun
