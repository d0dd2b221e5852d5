// The owner of the five save records, one per level (index = level = slot), for the whole life
// of the program. Its object is kept across scene loads; at its creation it reads every slot
// file, and afterwards the records in memory are the truth: files are only written.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/save/SaveData.h"
#include "game/core/save/SlotSaveFile.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vorrowdun {

class SaveDataMngr : public engine::Component {
public:
    static constexpr int kSlotCount = 5;

    // The first manager created; the one every other part of the game uses.
    static inline engine::Ref<SaveDataMngr> instance;

    // Five records as the scene makes them; a slot with a file takes its fields from it.
    std::vector<::vorrowdun::SaveData> SaveDataList;

    SaveDataMngr();

    // Reads every slot into its record; a slot without a usable file is not saved. Runs once,
    // at creation.
    void LoadDataAll();
    // Writes record `index` to its slot file; false, logged, when it was not written (the
    // previous file is then as it was). std::out_of_range for an index outside 0..4.
    bool SaveData(int index);
    // Resets record `index` to an unsaved run (game over) and writes it.
    bool RemoveData(int index);

    static constexpr std::string_view kKeyConfigName = "slotFileKey";

protected:
    void OnCreate() override;

private:
    // The cipher of the configured slot key; none, logged, when the configuration lacks it.
    [[nodiscard]] static std::optional<SecretCipher> SlotCipher();

    std::vector<SlotSaveFile> files_;
};

} // namespace vorrowdun
