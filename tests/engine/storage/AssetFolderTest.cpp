// Where a program finds the game's assets: beside itself first, then where an install puts them,
// never through a path built into it.
#include "engine/storage/AssetFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

using testing::TempFolder;

// An empty manifest folder is enough for Find to accept the place, so no file is written into it.
void MakeAssets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "manifest");
}

TEST(AssetFolder, AProgramLooksBesideItselfThenWhereAnInstallPutsTheAssets) {
    struct Case {
        const char* name;
        bool        beside, installed;
        const char* found; // relative to the program's parent folder; "" for none
    };
    const Case cases[] = {
        {"beside the program", true, false, "bin/assets"},
        {"installed", false, true, "share/vorrowdun/assets"},
        {"both: beside wins", true, true, "bin/assets"},
        {"neither", false, false, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so assets made for one case can't be found by the next.
        TempFolder                  temp;
        const std::filesystem::path bin = temp.Path() / "bin";
        // The program's folder exists even in the case with no assets, so Find fails there for
        // want of assets and not for want of a place to start.
        std::filesystem::create_directories(bin);
        if (c.beside) MakeAssets(bin / "assets");
        if (c.installed) MakeAssets(temp.Path() / "share" / "vorrowdun" / "assets");
        const std::optional<std::filesystem::path> found = AssetFolder::Find(bin);
        // The first character is tested because comparing the pointer with a literal would compare
        // addresses.
        if (*c.found == '\0') {
            EXPECT_EQ(found, std::nullopt) << c.name;
        } else {
            ASSERT_TRUE(found) << c.name;
            // equivalent asks whether both paths lead to the same folder, so a result spelled with
            // \"bin/..\" in it would pass too.
            EXPECT_TRUE(std::filesystem::equivalent(*found, temp.Path() / c.found)) << c.name;
        }
    }
}

TEST(AssetFolder, AFolderWithoutAManifestIsNotTheAssets) {
    TempFolder temp;
    // The folder stands in the right place and has content, so the missing manifest is the only
    // reason for Holds, Use and Find to turn it down.
    std::filesystem::create_directories(temp.Path() / "bin" / "assets" / "text");
    EXPECT_FALSE(AssetFolder::Holds(temp.Path() / "bin" / "assets"));
    EXPECT_FALSE(AssetFolder::Use(temp.Path() / "bin" / "assets"));
    EXPECT_EQ(AssetFolder::Find(temp.Path() / "bin"), std::nullopt);
}

TEST(AssetFolder, TheBuildPlacesTheAssetsBesideThisTestProgram) {
    // The program's folder may be unknown, so it is checked before the dereference below.
    const std::optional<std::filesystem::path> self = AssetFolder::ProgramFolder();
    ASSERT_TRUE(self);
    EXPECT_TRUE(std::filesystem::equivalent(AssetFolder::Path(), *self / "assets"));
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetFolder::Path() / "config.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetFolder::Path() / "text" / "strings.json"));
}

} // namespace
} // namespace vorrowdun::engine
