// Feeds a save slot file to the slot loader. The first byte picks what the rest is:
//   even  the file as it lies on disk
//   odd   the JSON inside it (enciphered here with the slot key, so the record reader is reached)
// A record that loads must save and load back equal, and the record's direct text reader must
// agree with the full parser on every text.
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SlotSaveFile.h"
#include "support/MemoryFolder.h"

#include <cstdint>

using namespace vorrowdun;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string  rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Launch       launch;
    const SecretCipher cipher(fuzz::SlotKey());
    if (data[0] % 2 == 1) {
        SaveData                                direct, parsed;
        const bool                              read = engine::OverwriteFromJsonText(direct, rest);
        const std::optional<engine::ParsedJson> json = engine::ParseJson(rest);
        if (read != (json && engine::OverwriteFromJson(parsed, *json)) || !(direct == parsed))
            fuzz::Broken("the record readers disagree");
    }
    launch.files->Put("VDSave2.txt", data[0] % 2 ? cipher.Encipher(rest) + "\n" : rest);
    auto&        folder = engine::GetService<engine::DataFolder>();
    SlotSaveFile slot(2);
    SaveData     record;
    if (slot.Load(folder, cipher, record) != SlotSaveFile::Outcome::Loaded) {
        if (record.saved) fuzz::Broken("a slot that did not load is marked saved");
        return 0;
    }
    if (!slot.Save(folder, cipher, record)) fuzz::Broken("a loaded record cannot be saved");
    SaveData again;
    if (SlotSaveFile(2).Load(folder, cipher, again) != SlotSaveFile::Outcome::Loaded || !(again == record))
        fuzz::Broken("a saved record does not load back equal");
    return 0;
}
