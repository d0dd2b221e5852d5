#include "game/core/feedback/FollowTarget.h"

namespace vorrowdun {

void FollowTarget::StartFollowing(engine::Transform& pos, bool rotateOn) {
    targetPos = pos;
    StartRoutine("Following", Following(rotateOn));
}

engine::Routine FollowTarget::Following(bool rotateOn) {
    // A followed object that is gone leaves the effect where it last was.
    while (targetPos) {
        transform().SetPosition(targetPos->Position());
        if (rotateOn) transform().SetRotation(targetPos->Rotation());
        co_await engine::NextFrame();
    }
}

} // namespace vorrowdun
