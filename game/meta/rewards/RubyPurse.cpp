/*
 * Routes Ruby payments to whichever screen owns the counter, and reads, writes and measures the
 * stored amount.
 */
#include "game/meta/rewards/RubyPurse.h"

#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/SecretInt.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/meta/lobby/LobbyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace vorrowdun {

namespace {

constexpr const char* kKey = "RubyAmount";

} // namespace

int RubyPurse::Amount() {
    return SecretPlayerPrefs::GetInt(kKey, 0);
}

void RubyPurse::Store(const SecretInt& ruby, int before) {
    SecretPlayerPrefs::SetAlreadyString(kKey, ruby.GetString());
    // An unchanged amount is still written to the store, but not reported.
    const int after = ruby.GetInt();
    if (after != before)
        RunEvents::Report("Ruby: " + std::to_string(before) + " -> " + std::to_string(after));
}

void RubyPurse::Pay(int amount) {
    if (amount == 0) return;
    // The lobby goes before the run; the store is written directly just when neither exists, so
    // one payment takes one path.
    if (LobbyManager::instance) {
        LobbyManager::instance->SetRubyMoney(amount);
    } else if (GameMngr::instance) {
        GameMngr::instance->UpdateRubyAmount(amount);
    } else {
        const int before = Amount();
        SecretInt ruby;
        ruby.Set(Sum(before, amount));
        Store(ruby, before);
    }
}

int RubyPurse::Paid(const std::function<void()>& pay) {
    const int before = Amount();
    if (pay) pay();
    // The difference of two store readings, so it counts what pay has stored by the time it
    // returns; taking Ruby gives a negative result.
    return Amount() - before;
}

int RubyPurse::Sum(int a, int b) {
    // Added in 64 bits and then clamped: 2147483647 + 1 stays 2147483647 instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace vorrowdun
