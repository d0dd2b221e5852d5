// The player's Ruby as the settings store keeps it (encrypted "RubyAmount"): the purse that
// outlives every screen. Every change stored says "Ruby: A -> B".
#pragma once

#include <functional>

namespace vorrowdun {

class SecretInt;

struct RubyPurse {
    // The stored amount; 0 when none is stored.
    [[nodiscard]] static int Amount();
    // Stores `ruby` as it is held (its cipher text), which was `before` until now.
    static void Store(const SecretInt& ruby, int before);
    // Pays `amount` (negative to take) where the purse is shown: the lobby's count-up, else the
    // run's counter, else straight into the store.
    static void Pay(int amount);
    // Runs `pay` and gives the Ruby it added to the stored purse (what a reward paid).
    [[nodiscard]] static int Paid(const std::function<void()>& pay);
    // `a` + `b` held within 32 bits.
    [[nodiscard]] static int Sum(int a, int b);
};

} // namespace vorrowdun
