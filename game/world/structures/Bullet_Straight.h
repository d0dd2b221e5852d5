// A straight projectile: it flies along the facing it was shot with (a cannon ball).
#pragma once

#include "game/world/structures/ProjectileBase.h"

namespace vorrowdun {

class Bullet_Straight : public ProjectileBase {
public:
    engine::Routine PathUpdate() override;
};

} // namespace vorrowdun
