// Drives the paths that write and keep files aside on the in-memory folder, with files planted
// at the names they use and one step of the disk failing. The first byte says which step fails
// (0: none); each byte after it is one operation. After each, every file it had no business with
// is as it was, a failed write left the old file and no temporary, and a file kept aside never
// went over another.
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SlotSaveFile.h"
#include "support/MemoryFolder.h"

#include <cstdint>
#include <set>

using namespace vorrowdun;

namespace {

using Files = std::map<std::filesystem::path, std::string>;

const char* const kPlanted[] = {"prefs.json",
                                "prefs.json.bad",
                                "prefs.json.bad.1",
                                "prefs.json.bad.19",
                                "prefs.json.tmp",
                                "prefs.json.tmp.AAAAAA",
                                "VDSave2.txt",
                                "VDSave2.txt.tmp",
                                "VDSave2.txt.unreadable",
                                "VDSave2.txt.unreadable.3",
                                "VDSave0.txt",
                                "prefs.json.bad.007"};

// The names that changed (or came or went) between two states of the folder.
std::set<std::string> Changed(const Files& before, const Files& after) {
    std::set<std::string> changed;
    for (const auto& [file, text] : before)
        if (!after.contains(file) || after.at(file) != text) changed.insert(file.filename().string());
    for (const auto& [file, text] : after)
        if (!before.contains(file)) changed.insert(file.filename().string());
    return changed;
}

bool Has(const Files& files, const std::string& name) {
    return files.contains(fuzz::kFolder / name);
}

// A write of `name` touched only it and its own temporaries, and left none of them behind.
void CheckWrite(const Files& before, const Files& after, const std::string& name, bool ok) {
    for (const std::string& changed : Changed(before, after)) {
        if (changed == name && ok) continue;
        fuzz::Broken(changed == name ? "a failed write changed its file" : "a write touched another file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 64) return 0;
    fuzz::Launch        launch;
    fuzz::MemoryFiles&  files  = *launch.files;
    engine::DataFolder& folder = engine::GetService<engine::DataFolder>();
    files.failAt               = data[0];
    const SecretCipher cipher(fuzz::SlotKey());
    SlotSaveFile       slot(2);
    SaveData           record;
    for (std::size_t i = 1; i < size; ++i) {
        const int   op = data[i] % 6, arg = data[i] / 6;
        const Files before = files.files;
        switch (op) {
        case 0: {
            const char* name = kPlanted[static_cast<std::size_t>(arg) % std::size(kPlanted)];
            files.Put(name, "planted " + std::to_string(i));
            break;
        }
        case 1: {
            auto& prefs = engine::GetService<engine::SettingsStore>();
            prefs.SetInt("k" + std::to_string(arg), arg);
            const bool ok = prefs.Flush();
            for (const std::string& changed : Changed(before, files.files)) {
                // its own file, written or moved aside unreadable; a new aside, or the oldest given up
                if (changed == "prefs.json" && (ok || !Has(files.files, changed))) continue;
                if (changed.starts_with("prefs.json.bad") &&
                    (!Has(before, changed) || !Has(files.files, changed)))
                    continue;
                fuzz::Broken("the settings touched another file, or a failed write changed theirs");
            }
            break;
        }
        case 2: {
            const int                    limit = 1 + arg % 4;
            const engine::WhenAsidesFull full =
                arg & 4 ? engine::WhenAsidesFull::ReplaceOldest : engine::WhenAsidesFull::Refuse;
            const bool          copy  = arg & 8;
            const bool          had   = Has(before, "prefs.json");
            const engine::Aside aside = folder.KeepAside("prefs.json", "prefs.json.bad", limit, full, copy);
            if (aside && !had) fuzz::Broken("a missing file was kept aside");
            if (!aside) break;
            if (Has(before, aside.name)) fuzz::Broken("a file was kept over another");
            if (files.Get(aside.name) != before.at(fuzz::kFolder / "prefs.json"))
                fuzz::Broken("the kept file is not the file");
            for (const std::string& changed : Changed(before, files.files)) {
                if (changed == aside.name || changed == aside.replaced || (!copy && changed == "prefs.json"))
                    continue;
                fuzz::Broken("keeping a file aside touched another");
            }
            break;
        }
        case 3: {
            (void)slot.Load(folder, cipher, record);
            const Files loaded = files.files;
            if (!Changed(before, loaded).empty()) fuzz::Broken("loading a slot changed a file");
            const bool ok = slot.Save(folder, cipher, record);
            for (const std::string& changed : Changed(loaded, files.files)) {
                const bool aside = changed.starts_with("VDSave2.txt.unreadable") && !Has(loaded, changed);
                if ((changed == "VDSave2.txt" && (ok || !Has(files.files, changed))) || aside) continue;
                fuzz::Broken("saving a slot touched another file");
            }
            break;
        }
        case 4:
            (void)folder.RemoveLeftovers();
            for (const std::string& changed : Changed(before, files.files))
                if (!engine::FileSystem::IsTemporaryName(changed) || Has(files.files, changed))
                    fuzz::Broken("a file that is no leftover was removed");
            break;
        default: {
            const bool ok = static_cast<bool>(folder.WriteText("VDSave0.txt", "text " + std::to_string(i)));
            CheckWrite(before, files.files, "VDSave0.txt", ok);
            break;
        }
        }
    }
    return 0;
}
