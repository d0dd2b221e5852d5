/*
 * Keeps settings as three in-memory maps, for ints, floats and strings, backed by one JSON file in
 * the data folder. Reads, writes, deletes and KeepFileAside first go through EnsureLoaded, which
 * fills the maps from the file once. A change marks the store, and the handler added in the
 * constructor writes the whole file at the frame's flush step. A key is held by at most one of the
 * three maps, and both loading and setting keep to that. A file that cannot be used, or only in
 * part, is set aside before a later write can replace it.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/text/Utf8.h"

#include <bit>
#include <limits>

namespace vorrowdun::engine {

namespace {

// A key is its Unicode text: bytes that are not UTF-8 are repaired the way the file would hold them.
std::string KeyOf(std::string_view key) {
    return ToValidUtf8(key);
}

// The repaired key is a temporary, but the iterator points into the map, so it outlives the call.
template <class Map> auto Find(const Map& map, std::string_view key) {
    return map.find(KeyOf(key));
}

// Floats compare by their bits: setting NaN over NaN is no change, which == would report each
// time, while 0.0 over -0.0 is one.
bool SameValue(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
template <class V> bool SameValue(const V& a, const V& b) {
    return a == b;
}

// The entries of the file that do not fit, for the log: the first few by key, then a count.
struct Dropped {
    static constexpr int kNamed = 10;
    int                  count  = 0;
    std::string          named;

    void Add(const std::string& where, const std::string& why) {
        // With 12 entries dropped, the first ten are named and Text ends in "; and 2 more".
        if (count++ < kNamed) named += (named.empty() ? "" : "; ") + where + " (" + why + ")";
    }
    [[nodiscard]] std::string Text() const {
        return named + (count > kNamed ? "; and " + std::to_string(count - kNamed) + " more" : "");
    }
};

// The key as the log shows it: quoted and escaped, since keys hold control characters.
std::string Shown(const std::string& key) {
    return DumpJson(Json(key));
}

// Reads one section of the file into `into`, entry by entry; what does not fit goes to `dropped`.
// `taken` tells whether a key is held already by an earlier section.
template <class V, class Taken>
void ReadSection(const ParsedJson& file, const char* name, std::map<std::string, V, std::less<>>& into,
                 const Taken& taken, Dropped& dropped) {
    const auto section = file.find(name);
    if (section == file.end()) return;
    if (!section->is_object()) {
        // A section of the wrong type counts as one dropped entry, whatever it holds.
        dropped.Add(std::string("section \"") + name + "\"", "not an object");
        return;
    }
    for (const auto& [key, value] : section->items()) {
        json_detail::ReadError error;
        V                      v{};
        std::string            k = KeyOf(key);
        if (!json_detail::ReadValue(value, v, error)) {
            dropped.Add(std::string(name) + " " + Shown(k), error.why);
        } else if (taken(k)) {
            dropped.Add(std::string(name) + " " + Shown(k), "the key holds a value of another kind");
        } else {
            // ParsedJson yields its keys sorted, so the end is the right hint and no search is
            // needed. A key already in the map would keep its first value.
            into.emplace_hint(into.end(), std::move(k), std::move(v));
        }
    }
}

// The keys are unique and sorted already: they are appended as they stand, where setting them
// one by one would compare each with all before it.
template <class V> Json WriteSection(const std::map<std::string, V, std::less<>>& from) {
    Json                       section = Json::object();
    // This refers to the vector beneath the ordered object, so emplace_back skips the object's own
    // duplicate search. Setting 1,000 keys one by one would cost about 500,000 comparisons.
    Json::object_t::Container& entries = section.get_ref<Json::object_t&>();
    entries.reserve(from.size());
    for (const auto& [key, value] : from) entries.emplace_back(key, json_detail::WriteValue(value));
    return section;
}

} // namespace

SettingsStore::SettingsStore() : folder_(GetService<DataFolder>()) {
    Engine& engine = Engine::Current();
    engine.AddStepHandler(FrameStep::SettingsFlush, [this, &engine] {
        // On quitting, Flush is called directly, so changes left over from a write that failed in
        // an earlier frame get one more try. The handler holds `this`, so the store must outlive
        // its last run.
        if (engine.QuitSent()) {
            Flush();
        } else {
            FlushIfChanged();
        }
    });
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    EnsureLoaded();
    const auto it = Find(ints_, key);
    // Only this map is searched: a key held as a float or string gives the fallback, with no
    // conversion.
    return it == ints_.end() ? fallback : it->second;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    EnsureLoaded();
    const auto it = Find(floats_, key);
    return it == floats_.end() ? fallback : it->second;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    EnsureLoaded();
    const auto it = Find(strings_, key);
    return it == strings_.end() ? std::string(fallback) : it->second;
}

// Stores a value in `map` and removes the key from the other two. SetInt("volume", 3) while
// floats_ holds "volume" erases the float, adds the int and counts as a change; the same call
// again changes nothing and causes no write.
template <class Map, class V> void SettingsStore::Set(Map& map, std::string_view key, const V& value) {
    EnsureLoaded();
    std::string k         = KeyOf(key);
    bool        differs   = false;
    const auto  dropOther = [&](auto& other) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(other)>, Map>) differs |= other.erase(k) > 0;
    };
    dropOther(ints_), dropOther(floats_), dropOther(strings_);
    const auto it = map.find(k);
    if (it == map.end()) {
        map.emplace(std::move(k), value);
        differs = true;
    } else if (!SameValue(it->second, value)) {
        it->second = value;
        differs    = true;
    }
    if (differs) Changed();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(ints_, key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(floats_, key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    // Repaired before the comparison in Set, so setting the same invalid bytes twice matches what
    // is stored.
    Set(strings_, key, ToValidUtf8(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    EnsureLoaded();
    const std::string k = KeyOf(key);
    return ints_.contains(k) || floats_.contains(k) || strings_.contains(k);
}

void SettingsStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    const std::string k = KeyOf(key);
    // Added rather than joined with ||, which would stop at the first map that held the key.
    if (ints_.erase(k) + floats_.erase(k) + strings_.erase(k) > 0) Changed();
}

void SettingsStore::DeleteAll() {
    EnsureLoaded();
    ints_.clear(), floats_.clear(), strings_.clear();
    Changed();
}

// Two flags, since they end differently: unsaved_ lasts until a write succeeds, changedThisFrame_
// only until the next attempt. A failing write is therefore not repeated every frame.
void SettingsStore::Changed() {
    unsaved_          = true;
    changedThisFrame_ = true;
}

void SettingsStore::FlushIfChanged() {
    if (!changedThisFrame_) return;
    changedThisFrame_ = false;
    Flush();
}

// True when the file needs no write or was written. Before loading, unsaved_ is false, so an early
// call cannot replace the file with empty maps.
bool SettingsStore::Flush() {
    // Cleared before the attempt, so an explicit Flush, even a failed one, is not repeated at the
    // end of the frame.
    changedThisFrame_ = false;
    if (!unsaved_) return true;
    if (!folder_.Path()) {
        if (!warnedNoFolder_) Log::Warn("settings: no data folder is set; settings are kept in memory only");
        warnedNoFolder_ = true;
        return false;
    }
    Json file                = Json::object(); // the sections in this order
    file["ints"]             = WriteSection(ints_);
    file["floats"]           = WriteSection(floats_);
    file["strings"]          = WriteSection(strings_);
    const FileResult written = folder_.WriteText(kFileName, DumpJson(file, 2) + "\n");
    if (!written) {
        Log::Error("settings: could not write " + std::string(kFileName) + " (" + written.error +
                   "); the old file is kept and the write is tried again at the next change");
        return false;
    }
    unsaved_ = false;
    return true;
}

void SettingsStore::EnsureLoaded() const {
    if (loaded_) return;
    // Set before Load, so a failed load is not tried again on every access and a call back into
    // the store while loading does not recurse.
    loaded_ = true;
    Load();
}

// The early returns leave the maps empty and unsaved_ false, so nothing is written until a setting
// changes.
void SettingsStore::Load() const {
    if (!folder_.Exists(kFileName)) return; // a first run, or memory only
    std::string error;
    const auto  text = folder_.ReadText(kFileName, &error);
    if (!text) return SetAside("cannot be read (" + error + "); starting with empty settings", false);
    std::optional<ParsedJson> json = ParseJson(*text, &error);
    if (!json) return SetAside("is " + error + "; starting with empty settings", false);
    if (!json->is_object()) return SetAside("is not a JSON object; starting with empty settings", false);
    Dropped dropped;
    ReadSection(
        *json, "ints", ints_, [](const std::string&) { return false; }, dropped);
    // The order of the sections decides who keeps a shared key. With "volume" in both ints and
    // floats, the int stays and the float is dropped; if the int entry was itself unfit, it never
    // entered ints_ and the float is kept.
    ReadSection(
        *json, "floats", floats_, [&](const std::string& k) { return ints_.contains(k); }, dropped);
    ReadSection(
        *json, "strings", strings_,
        [&](const std::string& k) { return ints_.contains(k) || floats_.contains(k); }, dropped);
    if (dropped.count == 0) return;
    SetAside("has " + std::to_string(dropped.count) + " entries that do not fit, dropped: " + dropped.Text() +
                 "; the rest is kept",
             true);
    // The file still holds what was dropped; what was kept replaces it at the end of this frame.
    unsaved_ = changedThisFrame_ = true;
}

void SettingsStore::SetAside(const std::string& why, bool copy) const {
    // Set even if keeping the file fails below, so KeepFileAside does not try again after a
    // problem found while loading.
    keptAside_ = true;
    const Aside aside =
        folder_.KeepAside(kFileName, kAsideName, kAsidesKept, WhenAsidesFull::ReplaceOldest, copy);
    const std::string name(kFileName);
    if (aside) {
        Log::Error("settings: " + name + " " + why + "; the file is kept as " + aside.name +
                   (aside.replaced.empty() ? "" : " in place of the oldest kept file, " + aside.replaced));
    } else {
        Log::Error("settings: " + name + " " + why + "; it could not be kept aside (" + aside.result.error +
                   "), so the next write replaces it");
    }
}

void SettingsStore::KeepFileAside(std::string_view why) {
    // Loading comes first because it may set the file aside itself, which the next line then sees.
    EnsureLoaded();
    if (keptAside_) return;
    // Set before the check for a file: if there is none yet, later calls do nothing either, even
    // once one has been written.
    keptAside_ = true;
    if (!folder_.Exists(kFileName)) return;
    SetAside(std::string(why), true);
}

} // namespace vorrowdun::engine
