// Progress values (Ruby, coins of all runs, best days and times, unlocks) in the settings store,
// key and value both hidden: each is a SecretPrefsEntry under the settings key string
// ("settingsKey" in the configuration). Entries are readable only with the key string that wrote
// them. No state of its own: every call derives the entry key and runs the cipher anew.
#pragma once

#include <string>
#include <string_view>

namespace vorrowdun {

struct SecretPlayerPrefs {
    static void SetString(std::string_view key, std::string_view value);
    // The deciphered text under `key`; `defValue` when nothing (or the empty text) is stored, and,
    // logged, when the stored text does not decipher.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defValue);
    // `GetString` read as a decimal integer within 32 bits; `defValue` when nothing is stored and,
    // logged, when the stored text does not decipher or is not such a number.
    [[nodiscard]] static int GetInt(std::string_view key, int defValue);
    // Stores text that is already cipher text of the settings key string (SecretInt::GetString).
    static void SetAlreadyString(std::string_view key, std::string_view encryptedValue);

    // The cipher text of the decimal text of `value`.
    [[nodiscard]] static std::string SetScore(int value);
    // Deciphers `cipherText` and reads it as a decimal integer; 0, logged, when it is none of that.
    [[nodiscard]] static int GetScore(std::string_view cipherText);

    static constexpr std::string_view kKeyConfigName = "settingsKey";
};

} // namespace vorrowdun
