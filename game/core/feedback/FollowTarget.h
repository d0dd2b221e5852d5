// Keeps an effect on a moving object (and turned like it, when asked) while the effect is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> targetPos; // the followed object

    // Follows `pos` from now on, every frame, until the effect is hidden.
    void StartFollowing(engine::Transform& pos, bool rotateOn);

private:
    engine::Routine Following(bool rotateOn);
};

} // namespace vorrowdun
