/*
 * Layers settings from a defaults file, a file in the data folder and overrides set for the run,
 * the later ones winning key by key, and checks what the typed getters answer. The tests take the
 * Config service from an engine of their own and point the data folder at a temporary one, so no
 * setting passes from one test to the next. A getter answers nullopt both for a missing key and
 * for a value of another kind.
 */
#include "engine/storage/Config.h"

#include "engine/core/Core.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

using testing::TempFolder;

TEST(Config, TheDataFolderFileOverridesTheDefaultsKeyByKey) {
    Engine     engine;
    TempFolder temp;
    temp.UseAsDataFolder();
    temp.Put("defaults.json",
             R"({"slotFileKey":"default-key","adZoneId":"zone-1","retries":3,"adsFail":false})");
    temp.Put("config.json", R"({"slotFileKey":"my-key","adsFail":true,"extra":"x"})");
    Config& config = GetService<Config>();
    // The order of the arguments sets the rank: defaults first, then the file that overrides them.
    // Keys only the first file has, such as retries, keep their value.
    config.Load(temp.Path() / "defaults.json", temp.Path() / "config.json");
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

TEST(Config, WithoutALoadTheShippedDefaultsAndTheDataFolderAreRead) {
    Engine     engine;
    TempFolder temp;
    temp.UseAsDataFolder();
    temp.Put("config.json", R"({"testOnlyKey":"from the data folder"})");
    // No Load is called, and the file was written after the engine was made, so the settings must
    // be read no earlier than this access.
    EXPECT_EQ(GetService<Config>().GetString("testOnlyKey"), "from the data folder");

    FileSystem files;
    const auto text = files.Read(AssetFolder::Path() / "config.json");
    ASSERT_TRUE(text);
    const auto json = ParseJson(*text);
    EXPECT_TRUE(json && json->is_object()) << "assets/config.json is an object";
}

TEST(Config, ABrokenOverrideLeavesTheDefaultsAndNeverLogsItsText) {
    // The first text doesn't parse, while the second is valid JSON but an array. Both count as no
    // override at all.
    for (const std::string override : {"{\"slotFileKey\": s3cr3tValue", "[\"s3cr3tValue\"]"}) {
        Engine     engine;
        TempFolder temp;
        temp.UseAsDataFolder();
        temp.Put("defaults.json", R"({"slotFileKey":"default-key"})");
        temp.Put("config.json", override);
        // The capture has to exist before Load, which is what writes the message.
        LogCapture log;
        GetService<Config>().Load(temp.Path() / "defaults.json", temp.Path() / "config.json");
        EXPECT_EQ(GetService<Config>().GetString("slotFileKey"), "default-key") << override;
        EXPECT_EQ(log.Count("config.json is not a JSON object"), 1);
        EXPECT_FALSE(log.Contains("s3cr3t"));
    }
}

TEST(Config, AnOverrideForTheRunBeatsBothFilesOutlivesALoadAndIsNeverWritten) {
    Engine     engine;
    TempFolder temp;
    temp.UseAsDataFolder();
    temp.Put("defaults.json", R"({"slotFileKey":"default-key","retries":3})");
    temp.Put("config.json", R"({"slotFileKey":"my-key"})");
    Config& config = GetService<Config>();
    // Set before the load, this value shows that Load doesn't drop overrides. Setting retries
    // after it shows the other order.
    config.Override("slotFileKey", "run-key");
    // Neither file has this key, and Has finds it whatever kind of value it holds.
    config.Override("fresh", Json::array({1, 2}));
    config.Load(temp.Path() / "defaults.json", temp.Path() / "config.json");
    EXPECT_EQ(config.GetString("slotFileKey"), "run-key");
    EXPECT_EQ(config.GetInt("retries"), 3);
    EXPECT_TRUE(config.Has("fresh"));
    config.Override("retries", 4);
    EXPECT_EQ(config.GetInt("retries"), 4) << "at once, after a load too";
    // The whole text is compared, so even a rewrite with the same settings in another layout would
    // fail.
    EXPECT_EQ(temp.Get("config.json"), R"({"slotFileKey":"my-key"})");
}

} // namespace
} // namespace vorrowdun::engine
