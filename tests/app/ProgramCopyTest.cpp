// The built program carries no path to the source tree: a copy of it run from another place finds
// the assets beside it, or where an install puts them, or where --assets says.
#include "engine/storage/AssetFolder.h"
#include "support/BuiltProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::app {
namespace {

namespace fs = std::filesystem;

// Runs `program` headless for a few seconds of game time on a fresh data folder in `at`; its
// exit status, and its output and errors together.
std::pair<int, std::string> Start(const fs::path& program, const fs::path& at,
                                  std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--seconds",           "3", "--dt", "0.25",
                                     "--data-dir", (at / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    testing::BuiltProgram run(program, std::move(args), at / "logs");
    const int             status = run.Wait();
    return {status, run.Out() + run.Err()};
}

// The program built beside this test, copied to `folder`.
fs::path CopyProgram(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(testing::BuiltProgram::Game(), folder / "vorrowdun");
    return folder / "vorrowdun";
}

void CopyAssets(const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy(engine::AssetFolder::Path(), to, fs::copy_options::recursive);
}

TEST(ProgramCopy, ACopyRunsWithItsAssetsBesideItOrInstalledOrNamed) {
    testing::TempFolder temp;
    const fs::path      beside = CopyProgram(temp.Path() / "beside");
    CopyAssets(temp.Path() / "beside" / "assets");
    const fs::path installed = CopyProgram(temp.Path() / "usr" / "bin");
    CopyAssets(temp.Path() / "usr" / "share" / "vorrowdun" / "assets");
    const fs::path alone = CopyProgram(temp.Path() / "alone");

    struct Case {
        const char*              name;
        fs::path                 program;
        std::vector<std::string> extra;
    };
    const Case runs[] = {
        {"assets beside the copy", beside, {}},
        {"the install layout", installed, {}},
        {"a copy alone told where they are",
         alone,
         {"--assets", (temp.Path() / "beside" / "assets").string()}},
    };
    int n = 0;
    for (const Case& c : runs) {
        const auto [status, output] = Start(c.program, temp.Path() / ("run" + std::to_string(n++)), c.extra);
        EXPECT_EQ(status, 0) << c.name << "\n" << output;
        EXPECT_NE(output.find("scene 3 loaded: InGame"), std::string::npos) << c.name << "\n" << output;
    }

    const auto [lost, lostOutput] = Start(alone, temp.Path() / "lost");
    EXPECT_EQ(lost, 1) << lostOutput;
    EXPECT_NE(
        lostOutput.find("assets are not found (looked in " + (temp.Path() / "alone" / "assets").string()),
        std::string::npos)
        << lostOutput;

    const auto [wrong, wrongOutput] =
        Start(beside, temp.Path() / "wrong", {"--assets", (temp.Path() / "alone").string()});
    EXPECT_EQ(wrong, 2) << wrongOutput;
    EXPECT_NE(wrongOutput.find("option --assets needs the game's assets folder"), std::string::npos)
        << wrongOutput;
}

} // namespace
} // namespace vorrowdun::app
