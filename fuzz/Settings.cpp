// Feeds prefs.json to the settings store and the encrypted settings. The first byte picks what
// the rest is:
//   0  prefs.json as it lies on disk
//   1  the stored text of the encrypted setting "RubyAmount"
//   2  the deciphered text of that setting
// Whatever the store kept must be what the next launch reads from the file it writes, and an
// encrypted setting replaced over one that does not decipher must have the file kept aside first.
#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/core/save/SecretPrefsEntry.h"
#include "support/MemoryFolder.h"

#include <cstdint>

using namespace vorrowdun;

namespace {

std::string PrefsWith(const std::string& stored) {
    return engine::DumpJson(engine::Json{{"ints", {{"Language", 2}}},
                                         {"strings", {{SecretPrefsEntry::KeyOf("RubyAmount"), stored}}}});
}

const char* const kNames[] = {"RubyAmount", "AccrueTotalCoin", "LevelTime0", "Language", "BGLevel"};

// What one launch's store shows of the names above, every kind.
std::string Seen() {
    auto&       prefs = engine::GetService<engine::SettingsStore>();
    std::string seen;
    for (const char* name : kNames) {
        for (const std::string& key : {std::string(name), SecretPrefsEntry::KeyOf(name)}) {
            seen += std::to_string(prefs.HasKey(key)) + std::to_string(prefs.GetInt(key, -7)) + "|" +
                    std::to_string(prefs.GetFloat(key, -7.0f)) + "|" + prefs.GetString(key, "none") + "\n";
        }
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::MemoryFiles after;
    std::string       seen;
    {
        fuzz::Launch launch;
        switch (data[0] % 3) {
        case 0:
            launch.files->Put(engine::SettingsStore::kFileName, rest);
            break;
        case 1:
            launch.files->Put(engine::SettingsStore::kFileName, PrefsWith(rest));
            break;
        default:
            launch.files->Put(engine::SettingsStore::kFileName,
                              PrefsWith(SecretCipher(fuzz::SettingsKey()).Encipher(rest)));
            break;
        }
        for (const char* name : kNames) {
            (void)SecretPlayerPrefs::GetString(name, "0");
            (void)SecretPlayerPrefs::GetInt(name, 0);
        }
        seen = Seen();
        if (!engine::GetService<engine::SettingsStore>().Flush())
            fuzz::Broken("the settings were not written");
        after = *launch.files;
    }
    {
        fuzz::Launch again(after);
        if (Seen() != seen) fuzz::Broken("the next launch reads other settings than were kept");
        const std::string file = again.files->Get(engine::SettingsStore::kFileName);
        const std::string stored =
            engine::GetService<engine::SettingsStore>().GetString(SecretPrefsEntry::KeyOf("RubyAmount"));
        const bool foreign = !stored.empty() && !SecretCipher(fuzz::SettingsKey()).Decipher(stored);
        SecretPlayerPrefs::SetString("RubyAmount", "5");
        if (foreign && again.files->Get("prefs.json.bad") != file &&
            again.files->Get("prefs.json.bad.1") != file)
            fuzz::Broken("an entry of another key was replaced before the file was kept");
    }
    return 0;
}
