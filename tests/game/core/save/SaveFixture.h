// An engine on a temporary data folder whose config.json holds test key strings, reached through
// a file system that can be made to fail. Restart() is a new launch of the game on that folder.
#pragma once

#include "engine/core/Core.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretCipher.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vorrowdun::testing {

class SaveFolder : public ::testing::Test {
protected:
    static constexpr std::string_view kSlotKey     = "TestKey0123456789AB";
    static constexpr std::string_view kSettingsKey = "TestSettingsKey01234";

    SaveFolder();

    void Restart();
    // A manager as a scene makes it: `scene` sets up the five records before its creation code.
    SaveDataMngr& CreateManager(const std::function<void(SaveDataMngr&)>& scene = {});
    // Writes a slot file as the game would, with the test slot key.
    void PutSlot(int index, const SaveData& record) const;

    [[nodiscard]] static SecretCipher SlotCipher() { return SecretCipher(kSlotKey); }

    TempFolder                    temp_;
    std::optional<engine::Engine> engine_;
    FaultyFileSystem*             fault_ = nullptr;
};

} // namespace vorrowdun::testing
