/*
 * Reads and writes encrypted settings and converts single integers to and from cipher text. Writes
 * go through Store, which first looks at the value being replaced; reads by key go through
 * ReadEntry, which tells an absent value from one that does not decipher. The cipher is built from
 * the configuration on demand, so when the key is lacking, reads fall back to their defaults and
 * SetString stores nothing.
 */
#include "game/core/save/SecretPlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Config.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SecretPrefsEntry.h"

#include <charconv>
#include <optional>

namespace vorrowdun {

namespace {

// The cipher of the configured settings key; none, logged, when the configuration lacks it.
std::optional<SecretCipher> SettingsCipher() {
    const std::optional<std::string> key =
        engine::GetService<engine::Config>().GetString(SecretPlayerPrefs::kKeyConfigName);
    if (!key) {
        engine::Log::Error("encrypted settings: the configuration has no \"settingsKey\"; encrypted settings "
                           "are neither read nor written");
        return std::nullopt;
    }
    return SecretCipher(*key);
}

// The whole text must be one number within int: "42" gives 42, while "42 ", "+42", "4x" and
// "3000000000" give none.
std::optional<int> ParseDecimal(std::string_view text) {
    int        value = 0;
    const auto r     = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The deciphered text stored under `key`; none when nothing (or the empty text) is stored, and
// `unreadable` set when something is stored that does not decipher.
std::optional<std::string> ReadEntry(std::string_view key, bool& unreadable) {
    unreadable = false;
    const std::string stored =
        engine::GetService<engine::SettingsStore>().GetString(SecretPrefsEntry::KeyOf(key));
    // Returning before the cipher is built means a setting that was never written logs no missing
    // key.
    if (stored.empty()) return std::nullopt;
    const std::optional<SecretCipher> cipher = SettingsCipher();
    std::optional<std::string>        plain  = cipher ? cipher->Decipher(stored) : std::nullopt;
    // Stays false without a cipher: the missing key is already logged, and callers then treat the
    // value as absent.
    unreadable                               = cipher && !plain;
    return plain;
}

// Stores `storedValue` under the entry key `entryKey`. What it replaces may have been written
// with another settings key (a config.json that named another one): before that is lost, the
// whole file is kept aside, once.
void Store(const std::string& entryKey, std::string_view storedValue,
           std::optional<SecretCipher> cipher = {}) {
    engine::SettingsStore& prefs = engine::GetService<engine::SettingsStore>();
    const std::string      held  = prefs.GetString(entryKey);
    // Filling an empty entry or writing the same text again loses nothing, so neither needs the
    // check.
    if (!held.empty() && held != storedValue) {
        // SetString passes the cipher it already has; SetAlreadyString passes none, so one is
        // built here only when an old value is about to be replaced.
        if (!cipher) cipher = SettingsCipher();
        if (cipher && !cipher->Decipher(held))
            prefs.KeepFileAside("holds encrypted settings that do not decipher with the settings key");
    }
    prefs.SetString(entryKey, storedValue);
}

} // namespace

void SecretPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    const std::optional<SecretCipher> cipher = SettingsCipher();
    if (!cipher) return;
    const SecretPrefsEntry entry = SecretPrefsEntry::Make(key, value, *cipher);
    Store(entry.key, entry.value, *cipher);
}

void SecretPlayerPrefs::SetAlreadyString(std::string_view key, std::string_view encryptedValue) {
    // The text is stored as given, with no check that it deciphers. An empty string, as from a
    // SecretInt never set, later reads as nothing stored.
    Store(SecretPrefsEntry::KeyOf(key), encryptedValue);
}

std::string SecretPlayerPrefs::GetString(std::string_view key, std::string_view defValue) {
    bool                             unreadable = false;
    const std::optional<std::string> plain      = ReadEntry(key, unreadable);
    if (unreadable) {
        engine::Log::Warn("encrypted settings: \"" + std::string(key) +
                          "\" does not decipher with the settings key; its default is used");
    }
    // An entry whose plain text is empty comes back empty, not as defValue, because its cipher
    // text still holds a block of padding.
    return plain ? *plain : std::string(defValue);
}

int SecretPlayerPrefs::GetInt(std::string_view key, int defValue) {
    bool                             unreadable = false;
    const std::optional<std::string> plain      = ReadEntry(key, unreadable);
    // Nothing stored and a missing key both end here without a warning; what goes on either failed
    // to decipher or has text to parse.
    if (!plain && !unreadable) return defValue;
    const std::optional<int> value = plain ? ParseDecimal(*plain) : std::nullopt;
    if (!value) {
        engine::Log::Warn(
            "encrypted settings: \"" + std::string(key) + "\" " +
            (unreadable ? "does not decipher with the settings key" : "does not hold a whole number") +
            "; its default is used");
        return defValue;
    }
    return *value;
}

std::string SecretPlayerPrefs::SetScore(int value) {
    const std::optional<SecretCipher> cipher = SettingsCipher();
    // The number is enciphered as its decimal text, so 250 becomes the cipher text of "250", which
    // GetScore parses back to 250.
    return cipher ? cipher->Encipher(std::to_string(value)) : std::string();
}

int SecretPlayerPrefs::GetScore(std::string_view cipherText) {
    // Empty text stands for a number not set yet, so it needs neither cipher nor warning.
    if (cipherText.empty()) return 0;
    const std::optional<SecretCipher> cipher = SettingsCipher();
    const std::optional<std::string>  plain  = cipher ? cipher->Decipher(cipherText) : std::nullopt;
    const std::optional<int>          value  = plain ? ParseDecimal(*plain) : std::nullopt;
    if (!value) {
        // Silent without a cipher, since SettingsCipher has already logged the missing key.
        if (cipher) engine::Log::Warn("encrypted settings: a secret number does not decipher; it reads as 0");
        return 0;
    }
    return *value;
}

} // namespace vorrowdun
