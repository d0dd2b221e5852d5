// An integer (the run's coins, the Ruby purse) held in memory only as its cipher text, which is
// also exactly the stored form of an encrypted setting holding it. Every read deciphers it.
#pragma once

#include <string>

namespace vorrowdun {

class SecretInt {
public:
    void Set(int value);
    // 0 until the first Set.
    [[nodiscard]] int                GetInt() const;
    [[nodiscard]] const std::string& GetString() const { return secretString; }

private:
    std::string secretString; // empty until the first Set
};

} // namespace vorrowdun
