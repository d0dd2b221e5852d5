// The host ad requests waiting for the host's report, by key (the request the game sent), one
// table per engine. Only a key that is waiting is honoured, and only once: a report of any other
// key, or a second report of the same one, changes nothing. An entry whose owner is gone stops
// waiting.
#pragma once

#include "engine/core/Callback.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

class HostRewardTable {
public:
    enum class Outcome : std::uint8_t {
        NotWaiting = 0, // no entry under that key: nothing happened
        Ran        = 1, // the entry was taken out, then its callback ran
        NoCallback = 2, // an entry stored without a callback: it stays
    };

    // Stores `callback` under `key`. A waiting callback equal to it (same owner and operation)
    // stays; any other is replaced.
    void                      Add(std::string key, Callback callback);
    void                      Remove(std::string_view key);
    [[nodiscard]] bool        IsWaiting(std::string_view key);
    [[nodiscard]] std::size_t Count();

    // The host reported `key`. The entry leaves the table before its callback runs, so a
    // callback that asks for the same reward again keeps its new entry.
    Outcome Dispatch(std::string_view key);

private:
    void DropGoneOwners();

    std::map<std::string, Callback, std::less<>> waiting_;
};

} // namespace vorrowdun::engine
