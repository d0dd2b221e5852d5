#include "engine/storage/Config.h"

#include "engine/storage/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

using testing::TempFolder;

TEST(Config, TheDataFolderFileOverridesTheDefaultsKeyByKey) {
    TempFolder temp;
    temp.Put("defaults.json",
             R"({"slotFileKey":"default-key","adZoneId":"zone-1","retries":3,"adsFail":false})");
    temp.Put("config.json", R"({"slotFileKey":"my-key","adsFail":true,"extra":"x"})");
    FileSystem files;
    Config     config;
    config.Load(files, temp.Path() / "defaults.json", temp.Path() / "config.json");
    EXPECT_EQ(config.GetString("slotFileKey"), "my-key");
    EXPECT_EQ(config.GetString("adZoneId"), "zone-1");
    EXPECT_EQ(config.GetInt("retries"), 3);
    EXPECT_EQ(config.GetBool("adsFail"), true);
    EXPECT_EQ(config.GetString("extra"), "x");
    EXPECT_EQ(config.GetString("retries"), std::nullopt) << "a number is not text";
    EXPECT_EQ(config.GetInt("adZoneId"), std::nullopt);
    EXPECT_EQ(config.GetString("missing"), std::nullopt);
    EXPECT_FALSE(config.Has("missing"));
}

TEST(Config, AMissingOrBrokenOverrideLeavesTheDefaults) {
    for (const std::string override : {"", "{\"slotFileKey\": secret", "[\"slotFileKey\"]"}) {
        TempFolder temp;
        temp.Put("defaults.json", R"({"slotFileKey":"default-key"})");
        if (!override.empty()) temp.Put("config.json", override);
        FileSystem files;
        Config     config;
        config.Load(files, temp.Path() / "defaults.json", temp.Path() / "config.json");
        EXPECT_EQ(config.GetString("slotFileKey"), "default-key") << override;
    }
}

TEST(Config, TheShippedDefaultsAreAnObject) {
    FileSystem files;
    const auto text = files.Read(std::filesystem::path(VD_ASSETS_DIR) / "config.json");
    ASSERT_TRUE(text);
    const auto json = ParseJson(*text);
    ASSERT_TRUE(json && json->is_object());
}

} // namespace
} // namespace vorrowdun::engine
