// The settings store: whole numbers, floats and texts under text keys, kept in prefs.json in the
// data folder as {"ints":{...},"floats":{...},"strings":{...}}. Keys are any Unicode text,
// U+0000 and U+FFFD included. A key holds one value of one kind: setting it as another kind
// replaces it, and reading it as another kind gives the fallback.
//
// One per engine (GetService<SettingsStore>()), on the engine's data folder. The file is read at
// the first use, entry by entry: an entry that does not fit (a value of another kind, a number
// beyond 32 bits, a section that is not an object, a key held already in another kind) is dropped
// and logged, the rest is kept, and a copy of the file as it was is kept aside. A file that cannot
// be read at all, or is not a JSON object, is moved aside and the store starts empty. Files kept
// aside are prefs.json.bad, prefs.json.bad.1, ... ; at most kAsidesKept of them, beyond which the
// oldest is replaced (logged), so settings are never kept from being saved. Changes are written
// at the end of the frame that made them and at quit, always by replacing the whole file; when a
// write fails the old file stays, the values stay in memory, and the write is tried again at the
// next change or flush.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

class DataFolder;

class SettingsStore {
public:
    // Hooks the store to the current engine's settings step.
    SettingsStore();
    SettingsStore(const SettingsStore&)            = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] int         GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float       GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void                      SetInt(std::string_view key, int value);
    void                      SetFloat(std::string_view key, float value);
    void                      SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool        HasKey(std::string_view key) const;
    void                      DeleteKey(std::string_view key);
    void                      DeleteAll();

    // Writes the file when something is not on disk yet; false when that write failed. The
    // engine calls it at quit; at the end of a frame it writes only when that frame changed
    // something, so a failing disk is not tried again every frame.
    bool               Flush();
    [[nodiscard]] bool HasUnsavedChanges() const { return unsaved_; }

    // Keeps a copy of the file as it is on disk aside, saying `why` in the log, before a write
    // replaces something in it that only the file still holds whole (an entry another key
    // wrote). Once per run: later calls do nothing, as does a run whose file was kept aside when
    // it was read.
    void KeepFileAside(std::string_view why);

    static constexpr std::string_view kFileName   = "prefs.json";
    static constexpr std::string_view kAsideName  = "prefs.json.bad";
    static constexpr int              kAsidesKept = 20;

private:
    template <class Map, class V> void Set(Map& map, std::string_view key, const V& value);
    void                               Changed();
    void                               FlushIfChanged();
    void                               EnsureLoaded() const;
    void                               Load() const;
    void                               SetAside(const std::string& why, bool copy) const;

    DataFolder&                                             folder_;
    mutable bool                                            loaded_ = false;
    mutable std::map<std::string, int, std::less<>>         ints_;
    mutable std::map<std::string, float, std::less<>>       floats_;
    mutable std::map<std::string, std::string, std::less<>> strings_;
    mutable bool                                            unsaved_          = false;
    mutable bool                                            changedThisFrame_ = false;
    mutable bool                                            keptAside_        = false;
    bool                                                    warnedNoFolder_   = false;
};

} // namespace vorrowdun::engine
