/*
 * Each showing starts a countdown that ends by hiding the object; CountAgain stores the new time
 * before restarting, as the countdown reads lifeTime.
 */
#include "game/core/feedback/LifeTime.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

void LifeTime::OnEnable() {
    StartRoutine("TimeCounting", TimeCounting());
}

void LifeTime::CountAgain(float time) {
    lifeTime = time;
    StopRoutine("TimeCounting");
    StartRoutine("TimeCounting", TimeCounting());
}

engine::Routine LifeTime::TimeCounting() {
    co_await engine::WaitSeconds(lifeTime);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
