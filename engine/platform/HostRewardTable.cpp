/*
 * Matches reward reports from the host with the callbacks waiting for them. Add, IsWaiting, Count
 * and Dispatch first drop entries whose owner is gone, so their results cover live entries and
 * those without a callback.
 */
#include "engine/platform/HostRewardTable.h"

namespace vorrowdun::engine {

void HostRewardTable::DropGoneOwners() {
    // An entry without a callback has no owner to lose, so it is kept and Dispatch can report
    // NoCallback.
    std::erase_if(waiting_, [](const auto& entry) { return !entry.second.Empty() && !entry.second.Alive(); });
}

void HostRewardTable::Add(std::string key, Callback callback) {
    DropGoneOwners();
    waiting_[std::move(key)].Replace(std::move(callback));
}

void HostRewardTable::Remove(std::string_view key) {
    if (const auto it = waiting_.find(key); it != waiting_.end()) waiting_.erase(it);
}

bool HostRewardTable::IsWaiting(std::string_view key) {
    DropGoneOwners();
    return waiting_.contains(key);
}

std::size_t HostRewardTable::Count() {
    DropGoneOwners();
    return waiting_.size();
}

HostRewardTable::Outcome HostRewardTable::Dispatch(std::string_view key) {
    DropGoneOwners();
    const auto it = waiting_.find(key);
    if (it == waiting_.end()) return Outcome::NotWaiting;
    if (it->second.Empty()) return Outcome::NoCallback;
    // Moved into a local because erase destroys the entry. The callback may then change the table
    // freely while it runs.
    const Callback callback = std::move(it->second);
    waiting_.erase(it);
    callback.Invoke();
    return Outcome::Ran;
}

} // namespace vorrowdun::engine
