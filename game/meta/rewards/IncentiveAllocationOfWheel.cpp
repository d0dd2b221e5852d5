/*
 * Sells paid spins for Ruby, words the spin button's label by the same price test, and has the
 * wheel apply its prizes again.
 */
#include "game/meta/rewards/IncentiveAllocationOfWheel.h"

#include "engine/core/GameObject.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/meta/rewards/SpinWheelManager.h"

namespace vorrowdun {

engine::Ref<IncentiveAllocationOfWheel> IncentiveAllocationOfWheel::instance;

void IncentiveAllocationOfWheel::OnCreate() {
    if (!instance) instance = this;
}

bool IncentiveAllocationOfWheel::IsStartSpin(std::string& message) const {
    // Exactly 200 Ruby is enough: the purse goes to 0. With 199 nothing is taken and only the
    // message changes.
    if (RubyPurse::Amount() < kSpinPrice) {
        message = kNoRuby;
        return false;
    }
    RubyPurse::Pay(-kSpinPrice);
    message.clear();
    return true;
}

std::string IncentiveAllocationOfWheel::IsStartSpin() {
    return RubyPurse::Amount() < kSpinPrice ? kNoRuby : kSpinOnce;
}

void IncentiveAllocationOfWheel::Refresh() {
    if (SpinWheelManager* live = SpinWheelManager::instance.Get()) {
        live->Configuration();
    } else if (SpinWheelManager* own = gameObject().GetComponent<SpinWheelManager>()) {
        own->Configuration();
    }
}

} // namespace vorrowdun
