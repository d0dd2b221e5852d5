// Feeds arbitrary bytes to the save slot loader and the settings reader, the two places where
// files from outside the game (a damaged disk, an edited or foreign file) come in. The first
// byte picks what the rest is:
//   0  a slot file as it lies on disk
//   1  the JSON inside a slot file (enciphered here, so the record reader is reached)
//   2  prefs.json as it lies on disk
//   3  the stored text of an encrypted setting
//   4  the deciphered text of an encrypted setting
//   5  JSON for the record reader alone, which must agree with the full parser
// A loaded record must write and read back equal. Files live in memory; nothing touches the disk
// but the shipped configuration, which is read from assets/.
#include "engine/core/Core.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/core/save/SecretPrefsEntry.h"
#include "game/core/save/SlotSaveFile.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace vorrowdun;
namespace fs = std::filesystem;

const fs::path kFolder = "/in-memory";

// Files under kFolder live in a map; any other path is the real disk (read only).
class MemoryFiles : public engine::FileSystem {
public:
    std::map<fs::path, std::string> files;

    bool Exists(const fs::path& file) const override {
        return Inside(file) ? files.contains(file) : FileSystem::Exists(file);
    }
    std::optional<std::string> Read(const fs::path& file, std::string* error) const override {
        if (!Inside(file)) return FileSystem::Read(file, error);
        const auto it = files.find(file);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    engine::FileResult CreateFolder(const fs::path&) override { return engine::FileResult::Success(); }
    engine::FileResult Rename(const fs::path& from, const fs::path& to) override {
        const auto it = files.find(from);
        if (it == files.end()) return engine::FileResult::Failure("no such file");
        files[to] = std::move(it->second);
        files.erase(from);
        return engine::FileResult::Success();
    }

protected:
    engine::FileResult WriteAndSync(const fs::path& file, std::string_view contents) override {
        files[file] = std::string(contents);
        return engine::FileResult::Success();
    }
    void Remove(const fs::path& file) override { files.erase(file); }

private:
    static bool Inside(const fs::path& file) { return file.parent_path() == kFolder; }
};

// One launch of the game on an in-memory data folder.
struct Launch {
    engine::Engine engine;
    MemoryFiles*   files = nullptr;

    Launch() {
        auto owned = std::make_unique<MemoryFiles>();
        files      = owned.get();
        auto& data = engine::GetService<engine::DataFolder>();
        data.SetFileSystem(std::move(owned));
        if (!data.SetPath(kFolder)) std::abort();
    }
    void Put(std::string_view name, std::string text) {
        files->files[kFolder / std::string(name)] = std::move(text);
    }
};

std::string SlotKey() {
    return *engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName);
}

// Loads slot 2 from `fileText`; a record that loads must survive a save and a load unchanged.
void LoadSlot(Launch& launch, const std::string& fileText) {
    launch.Put("VDSave2.txt", fileText);
    const SecretCipher cipher(SlotKey());
    SlotSaveFile       slot(2);
    SaveData           record;
    auto&              folder = engine::GetService<engine::DataFolder>();
    if (slot.Load(folder, cipher, record) != SlotSaveFile::Outcome::Loaded) {
        if (record.saved) std::abort();
        return;
    }
    if (!slot.Save(folder, cipher, record)) std::abort();
    SaveData again;
    if (SlotSaveFile(2).Load(folder, cipher, again) != SlotSaveFile::Outcome::Loaded || !(again == record))
        std::abort();
}

void ReadSettings() {
    for (const char* key : {"RubyAmount", "AccrueTotalCoin", "LevelTime0"}) {
        (void)SecretPlayerPrefs::GetString(key, "0");
        (void)SecretPlayerPrefs::GetInt(key, 0);
    }
}

// prefs.json holding `stored` as the text of the encrypted setting "RubyAmount".
std::string PrefsWith(const std::string& stored) {
    engine::Json file                                      = engine::Json::object();
    file["strings"]                                        = engine::Json::object();
    file["strings"][SecretPrefsEntry::KeyOf("RubyAmount")] = stored;
    return engine::DumpJson(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static engine::LogCapture quiet; // the loaders log every bad input
    quiet.Clear();
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    Launch            launch;
    switch (data[0] % 6) {
    case 0:
        LoadSlot(launch, rest);
        break;
    case 1:
        LoadSlot(launch, SecretCipher(SlotKey()).Encipher(rest) + "\n");
        break;
    case 2:
        launch.Put(engine::SettingsStore::kFileName, rest);
        ReadSettings();
        break;
    case 3:
        launch.Put(engine::SettingsStore::kFileName, PrefsWith(rest));
        ReadSettings();
        break;
    case 4: {
        const std::string settingsKey =
            *engine::GetService<engine::Config>().GetString(SecretPlayerPrefs::kKeyConfigName);
        launch.Put(engine::SettingsStore::kFileName, PrefsWith(SecretCipher(settingsKey).Encipher(rest)));
        ReadSettings();
        break;
    }
    case 5: {
        SaveData                          direct, parsed;
        const bool                        read = engine::OverwriteFromJsonText(direct, rest);
        const std::optional<engine::Json> json = engine::ParseJson(rest);
        if (read != (json && engine::OverwriteFromJson(parsed, *json)) || !(direct == parsed)) std::abort();
        break;
    }
    }
    return 0;
}
