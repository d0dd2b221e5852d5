/*
 * Passes the button's press to the sign-in manager, if one exists.
 */
#include "game/meta/rewards/AwardOfBut.h"

#include "game/meta/rewards/AwardOfDayManager.h"

namespace vorrowdun {

void AwardOfBut::ShowAward() {
    if (AwardOfDayManager::Instance) AwardOfDayManager::Instance->ShowBut();
}

} // namespace vorrowdun
