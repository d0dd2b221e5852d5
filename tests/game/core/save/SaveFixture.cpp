/*
 * Writes both test keys to config.json, then starts an engine on the folder; Restart() replaces
 * only the engine, so files saved earlier meet the new one.
 */
#include "SaveFixture.h"

#include "game/core/save/SlotSaveFile.h"

namespace vorrowdun::testing {

SaveFolder::SaveFolder() {
    temp_.Put("config.json", R"({"slotFileKey":")" + std::string(kSlotKey) + R"(","settingsKey":")" +
                                 std::string(kSettingsKey) + R"("})");
    Restart();
}

void SaveFolder::Restart() {
    engine_.reset();
    engine_.emplace();
    fault_ = &FaultyFileSystem::Install();
    temp_.UseAsDataFolder();
}

SaveDataMngr& SaveFolder::CreateManager(const std::function<void(SaveDataMngr&)>& scene) {
    engine::GameObject& object = engine::CreateObject("SaveDataMngr");
    // Inactive until the records are set, so that the manager's creation code runs at
    // SetActive(true) and finds them.
    object.SetActive(false);
    SaveDataMngr& manager = object.AddComponent<SaveDataMngr>();
    if (scene) scene(manager);
    object.SetActive(true);
    return manager;
}

void SaveFolder::PutSlot(int index, const SaveData& record) const {
    temp_.Put(SlotSaveFile(index).FileName(), SlotSaveFile::Format(record, SlotCipher()));
}

} // namespace vorrowdun::testing
