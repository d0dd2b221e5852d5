#include "engine/storage/DataFolder.h"

#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace vorrowdun::engine {
namespace {

using testing::FaultyFileSystem;
using testing::TempFolder;

TEST(DataFolder, TheFolderComesFromTheOptionThenTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    const struct {
        std::optional<std::string> option;
        Env                        env;
        std::optional<std::string> folder;
    } cases[] = {
        {"/opt/d", {{"VORROWDUN_DATA", "/v"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/opt/d"},
        {std::nullopt, {{"VORROWDUN_DATA", "/v"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/v"},
        {std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/vorrowdun"},
        {std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/vorrowdun"},
        {"", {{"VORROWDUN_DATA", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/vorrowdun"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/vorrowdun"},
        {std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        const auto folder = ResolveDataFolder(c.option, lookup);
        EXPECT_EQ(folder ? std::optional(folder->string()) : std::nullopt, c.folder);
    }
}

TEST(DataFolder, TextFilesLiveInTheFolderWhichIsMadeWhenMissing) {
    TempFolder temp;
    DataFolder data;
    EXPECT_FALSE(data.WriteText("a.txt", "x")) << "no folder yet";
    ASSERT_TRUE(data.SetPath(temp.Path() / "deep" / "er"));
    EXPECT_FALSE(data.Exists("VDSave0.txt"));
    EXPECT_EQ(data.ReadText("VDSave0.txt"), std::nullopt);
    ASSERT_TRUE(data.WriteText("VDSave0.txt", "line one\n"));
    ASSERT_TRUE(data.WriteText("VDSave0.txt", "line two\n"));
    EXPECT_TRUE(data.Exists("VDSave0.txt"));
    EXPECT_EQ(data.ReadText("VDSave0.txt"), "line two\n");
    EXPECT_FALSE(std::filesystem::exists(FileSystem::TemporaryFor(*data.PathOf("VDSave0.txt"))));
}

TEST(DataFolder, NamesWithAFolderPartAreRefused) {
    TempFolder temp;
    DataFolder data;
    ASSERT_TRUE(data.SetPath(temp.Path() / "data"));
    temp.Put("outside.txt", "keep");
    ASSERT_TRUE(data.WriteText("inside.txt", "stay"));
    for (std::string_view name : {"", ".", "..", "../outside.txt", "sub/x.txt", "/etc/passwd"}) {
        EXPECT_EQ(data.PathOf(name), std::nullopt) << name;
        EXPECT_FALSE(data.WriteText(name, "x")) << name;
        EXPECT_EQ(data.ReadText(name), std::nullopt) << name;
        EXPECT_FALSE(data.Rename(name, "moved.txt")) << name;
        EXPECT_FALSE(data.Rename("inside.txt", name)) << name;
    }
    EXPECT_EQ(temp.Get("outside.txt"), "keep");
    EXPECT_EQ(data.ReadText("inside.txt"), "stay");
}

TEST(DataFolder, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder temp;
    DataFolder data;
    auto       files = std::make_unique<FaultyFileSystem>();
    auto&      fault = *files;
    data.SetFileSystem(std::move(files));
    ASSERT_TRUE(data.SetPath(temp.Path()));
    ASSERT_TRUE(data.WriteText("VDSave2.txt", "old\n"));

    for (const bool writeFails : {true, false}) {
        fault.failWrites   = writeFails;
        fault.failRenames  = !writeFails;
        const FileResult r = data.WriteText("VDSave2.txt", "new and longer\n");
        EXPECT_FALSE(r);
        EXPECT_NE(r.error, "");
        EXPECT_EQ(temp.Get("VDSave2.txt"), "old\n");
        EXPECT_FALSE(temp.Has("VDSave2.txt.tmp"));
    }
    fault.failRenames = false;
    EXPECT_TRUE(data.WriteText("VDSave2.txt", "new\n"));
    EXPECT_EQ(temp.Get("VDSave2.txt"), "new\n");
}

} // namespace
} // namespace vorrowdun::engine
