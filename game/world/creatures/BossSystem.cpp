#include "game/world/creatures/BossSystem.h"

namespace vorrowdun {

engine::Ref<BossSystem> BossSystem::instance;

void BossSystem::OnCreate() {
    if (!instance) instance = this;
}

} // namespace vorrowdun
