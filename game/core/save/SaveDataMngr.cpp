/*
 * Pairs each record in memory with the slot file of the same index and moves data between them.
 * Creation loads all slots; later calls write one record at a time. The slot key is looked up anew
 * for each load pass or write, and without it no slot file is touched.
 */
#include "game/core/save/SaveDataMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "game/core/save/SecretCipher.h"

namespace vorrowdun {

// Both vectors get kSlotCount elements, so one index fits either.
SaveDataMngr::SaveDataMngr() : SaveDataList(kSlotCount) {
    files_.reserve(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i) files_.emplace_back(i);
}

void SaveDataMngr::OnCreate() {
    if (!instance) instance = this;
    engine::KeepAcrossLoads(gameObject());
    LoadDataAll();
}

std::optional<SecretCipher> SaveDataMngr::SlotCipher() {
    const std::optional<std::string> key = engine::GetService<engine::Config>().GetString(kKeyConfigName);
    if (!key) {
        engine::Log::Error(
            "save: the configuration has no \"slotFileKey\"; save slots are neither read nor written");
        return std::nullopt;
    }
    return SecretCipher(*key);
}

void SaveDataMngr::LoadDataAll() {
    const std::optional<SecretCipher> cipher = SlotCipher();
    engine::DataFolder&               folder = engine::GetService<engine::DataFolder>();
    for (int i = 0; i < static_cast<int>(SaveDataList.size()); ++i) {
        ::vorrowdun::SaveData& record = SaveDataList[static_cast<std::size_t>(i)];
        if (cipher) {
            (void)engine::At(files_, i, "save slot file").Load(folder, *cipher, record);
        } else {
            // With no key the file is not opened; the slot just counts as empty.
            record.saved = false;
        }
    }
}

bool SaveDataMngr::SaveData(int index) {
    // The index is checked before the key, so a bad one throws even when no key is configured.
    const ::vorrowdun::SaveData&      record = engine::At(SaveDataList, index, "save slot");
    const std::optional<SecretCipher> cipher = SlotCipher();
    return cipher && engine::At(files_, index, "save slot file")
                         .Save(engine::GetService<engine::DataFolder>(), *cipher, record);
}

bool SaveDataMngr::RemoveData(int index) {
    engine::At(SaveDataList, index, "save slot").Remove();
    return SaveData(index);
}

} // namespace vorrowdun
