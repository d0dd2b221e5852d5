/*
 * Passes Show on to the daily sign-in's manager, or does nothing without one.
 */
#include "game/meta/rewards/NewBehaviourScript.h"

#include "game/meta/rewards/AwardOfDayManager.h"

namespace vorrowdun {

void NewBehaviourScript::Show() {
    if (AwardOfDayManager::Instance) AwardOfDayManager::Instance->ShowBut();
}

} // namespace vorrowdun
