/*
 * Hands the pile's coins to a coin icon, then hides the pile, which frees it for reuse.
 */
#include "game/inventory/DroppedCoin.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/UIMngr.h"

namespace vorrowdun {

void DroppedCoin::Arrive() {
    if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
    if (UIMngr::instance) UIMngr::instance->ShowCoinIcon(coinAmount);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
