/*
 * Keeps two callbacks for each numbered reward, single and doubled, and runs the one asked for.
 */
#include "game/meta/rewards/RewardSlots.h"

#include "engine/core/Log.h"

namespace vorrowdun {

// single_ and double_ take their size from looks, so looks has to stay declared before them.
RewardSlots::RewardSlots(int count, std::string what)
    : looks(static_cast<std::size_t>(count)), single_(looks.size()), double_(looks.size()),
      what_(std::move(what)) {}

void RewardSlots::Add(int number, engine::Callback action, bool isDouble) {
    if (number < 1 || number > Count()) return;
    (isDouble ? double_ : single_)[static_cast<std::size_t>(number - 1)] = std::move(action);
}

void RewardSlots::Run(int number, bool isDouble) const {
    if (number < 1 || number > Count()) return;
    const engine::Callback& action = (isDouble ? double_ : single_)[static_cast<std::size_t>(number - 1)];
    // A slot without a live callback pays nothing, but the debug line is still written.
    if (action.Alive()) action.Invoke();
    engine::Log::Info(what_ + " " + std::to_string(number) + (isDouble ? " doubled" : "") + " rewarded");
}

} // namespace vorrowdun
