/*
 * Reads and writes the game's settings, each one a small record holding a key and a default. Plain
 * numbers, floats and texts go straight to the engine's settings store, while encrypted values go
 * through SecretPlayerPrefs. Setters are const because they change the store and leave the record
 * as it was. The functions in Prefs build a new record on each call, joining a name and a number
 * into the key.
 */
#include "game/core/save/StoredSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/core/save/SecretPrefsEntry.h"

#include <charconv>

namespace vorrowdun {

namespace {

engine::SettingsStore& Store() {
    return engine::GetService<engine::SettingsStore>();
}

// The whole text must be one decimal int: "12" gives 12, while "", "12a", "+12" and a number too
// large for int give the fallback.
int ParseOr(std::string_view text, int fallback) {
    int        value = 0;
    const auto r     = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() ? value : fallback;
}

std::string Numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

} // namespace

int IntSetting::Get() const {
    return Store().GetInt(key, fallback);
}

int IntSetting::Get(int otherFallback) const {
    return Store().GetInt(key, otherFallback);
}

// With a count of 4, a stored 3 is returned and a stored 4 or -1 gives the default. The default is
// not checked against the count, so it must suit the caller's table. The bad value stays in the
// store.
int IntSetting::Index(int count) const {
    const int stored = Get();
    if (stored >= 0 && stored < count) return stored;
    engine::Log::Warn("stored \"" + key + "\" " + std::to_string(stored) + " is outside 0.." +
                      std::to_string(count - 1) + ": " + std::to_string(fallback) + " is taken");
    return fallback;
}

void IntSetting::Set(int value) const {
    Store().SetInt(key, value);
}

bool IntSetting::Stored() const {
    return Store().HasKey(key);
}

void IntSetting::Delete() const {
    Store().DeleteKey(key);
}

float FloatSetting::Get() const {
    return Store().GetFloat(key, fallback);
}

void FloatSetting::Set(float value) const {
    Store().SetFloat(key, value);
}

std::string TextSetting::Get() const {
    return Store().GetString(key, fallback);
}

void TextSetting::Set(std::string_view value) const {
    Store().SetString(key, value);
}

void TextSetting::Delete() const {
    Store().DeleteKey(key);
}

std::string SecretSetting::Get() const {
    return SecretPlayerPrefs::GetString(key, fallback);
}

// The default is kept as text, so it is parsed here; one that is not a number counts as 0.
int SecretSetting::GetInt() const {
    return SecretPlayerPrefs::GetInt(key, ParseOr(fallback, 0));
}

int SecretSetting::GetInt(int otherFallback) const {
    return SecretPlayerPrefs::GetInt(key, otherFallback);
}

void SecretSetting::Set(std::string_view value) const {
    SecretPlayerPrefs::SetString(key, value);
}

bool SecretSetting::Stored() const {
    // Encrypted entries are looked up under the key that KeyOf derives, not under the plain one.
    return Store().HasKey(SecretPrefsEntry::KeyOf(key));
}

bool SecretSetting::Unreadable() const {
    // The empty default marks a failed read; the setting's own "0" would look like a real value.
    return Stored() && SecretPlayerPrefs::GetString(key, {}).empty();
}

namespace Prefs {

// Slot 3 gives the key "AddItem3"; the slot's range is not checked.
IntSetting AddItem(int slot) {
    return {Numbered("AddItem", slot), 0};
}

IntSetting SurvivalDay(int day) {
    return {Numbered("SurvivalDay", day), 0};
}

IntSetting isOnClickDoubleCaimDay(int day) {
    return {Numbered("isOnClickDoubleCaimDay", day), 0};
}

SecretSetting ActorLocked(int actor) {
    return {Numbered("ActorLocked", actor), "0"};
}

SecretSetting BGLocked(int level) {
    return {Numbered("BGLocked", level), "0"};
}

SecretSetting LevelDay(int level) {
    return {Numbered("LevelDay", level), "0"};
}

SecretSetting LevelTime(int level) {
    return {Numbered("LevelTime", level), "0"};
}

} // namespace Prefs

} // namespace vorrowdun
