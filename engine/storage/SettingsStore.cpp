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

template <class Map> auto Find(const Map& map, std::string_view key) {
    return map.find(KeyOf(key));
}

bool SameValue(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
template <class V> bool SameValue(const V& a, const V& b) {
    return a == b;
}

// Reads one section of the file into `into`; false with the reason when it has the wrong shape.
template <class V>
bool ReadSection(const Json& file, const char* name, std::map<std::string, V, std::less<>>& into,
                 std::string& why) {
    const auto section = file.find(name);
    if (section == file.end()) return true;
    if (!section->is_object()) {
        why = std::string("has a section \"") + name + "\" that is not an object";
        return false;
    }
    for (const auto& [key, value] : section->items()) {
        json_detail::ReadError error;
        V                      v{};
        if (!json_detail::ReadValue(value, v, error)) {
            why = std::string("has a bad entry in \"") + name + "\" (" + error.why + ")";
            return false;
        }
        into[KeyOf(key)] = std::move(v);
    }
    return true;
}

template <class V> Json WriteSection(const std::map<std::string, V, std::less<>>& from) {
    Json section = Json::object();
    for (const auto& [key, value] : from) section[key] = json_detail::WriteValue(value);
    return section;
}

} // namespace

SettingsStore::SettingsStore() : folder_(GetService<DataFolder>()) {
    Engine& engine = Engine::Current();
    engine.AddStepHandler(FrameStep::SettingsFlush, [this, &engine] {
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
    if (ints_.erase(k) + floats_.erase(k) + strings_.erase(k) > 0) Changed();
}

void SettingsStore::DeleteAll() {
    EnsureLoaded();
    ints_.clear(), floats_.clear(), strings_.clear();
    Changed();
}

void SettingsStore::Changed() {
    unsaved_          = true;
    changedThisFrame_ = true;
}

void SettingsStore::FlushIfChanged() {
    if (!changedThisFrame_) return;
    changedThisFrame_ = false;
    Flush();
}

bool SettingsStore::Flush() {
    changedThisFrame_ = false;
    if (!unsaved_) return true;
    if (!folder_.Path()) {
        if (!warnedNoFolder_) Log::Warn("settings: no data folder is set; settings are kept in memory only");
        warnedNoFolder_ = true;
        return false;
    }
    Json file                = Json::object();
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
    loaded_ = true;
    Load();
}

void SettingsStore::Load() const {
    if (!folder_.Exists(kFileName)) return; // a first run, or memory only
    std::string error;
    const auto  text = folder_.ReadText(kFileName, &error);
    if (!text) return SetAside("cannot be read (" + error + ")");
    const std::optional<Json> json = ParseJson(*text);
    if (!json || !json->is_object()) return SetAside("is not a JSON object");
    std::string why;
    if (!ReadSection(*json, "ints", ints_, why) || !ReadSection(*json, "floats", floats_, why) ||
        !ReadSection(*json, "strings", strings_, why)) {
        ints_.clear(), floats_.clear(), strings_.clear();
        return SetAside(why);
    }
}

void SettingsStore::SetAside(const std::string& why) const {
    const std::string name(kFileName);
    const FileResult  moved = folder_.Rename(kFileName, kAsideName);
    if (moved) {
        Log::Error("settings: " + name + " " + why + "; starting with empty settings, the file is kept as " +
                   std::string(kAsideName));
    } else {
        Log::Error("settings: " + name + " " + why +
                   "; starting with empty settings, and it could not be moved aside (" + moved.error +
                   "), so the next write replaces it");
    }
}

} // namespace vorrowdun::engine
