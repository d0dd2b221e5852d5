// The built program carries no path to the source tree: a copy of it run from another place finds
// the assets beside it, or where an install puts them, or where --assets says.
#include "engine/storage/AssetFolder.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace vorrowdun::app {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int         status = -1;
    std::string output; // standard output and error together
};

std::string Quoted(const fs::path& p) {
    std::string out = "'";
    for (const char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs `program` headless for a few seconds of game time, in a fresh data folder.
Outcome Start(const fs::path& program, const fs::path& data, const std::string& extra = "") {
    const std::string command = Quoted(program) + " --headless --seconds 3 --dt 0.25 --data-dir " +
                                Quoted(data) + " " + extra + " 2>&1";
    Outcome     run;
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status       = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The program built beside this test, copied to `folder`.
fs::path CopyProgram(const fs::path& folder) {
    const std::optional<fs::path> here = engine::AssetFolder::ProgramFolder();
    fs::create_directories(folder);
    fs::copy_file(here.value() / "vorrowdun", folder / "vorrowdun");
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
        const char* name;
        fs::path    program;
        std::string extra;
    };
    const Case runs[] = {
        {"assets beside the copy", beside, ""},
        {"the install layout", installed, ""},
        {"a copy alone told where they are", alone, "--assets " + Quoted(temp.Path() / "beside" / "assets")},
    };
    int n = 0;
    for (const Case& c : runs) {
        const Outcome run = Start(c.program, temp.Path() / ("data" + std::to_string(n++)), c.extra);
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("scene 3 loaded: InGame"), std::string::npos) << c.name << "\n"
                                                                                << run.output;
    }

    const Outcome lost = Start(alone, temp.Path() / "data-lost");
    EXPECT_EQ(lost.status, 1) << lost.output;
    EXPECT_NE(
        lost.output.find("assets are not found (looked in " + (temp.Path() / "alone" / "assets").string()),
        std::string::npos)
        << lost.output;

    const Outcome wrong =
        Start(beside, temp.Path() / "data-wrong", "--assets " + Quoted(temp.Path() / "alone"));
    EXPECT_EQ(wrong.status, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("option --assets needs the game's assets folder"), std::string::npos)
        << wrong.output;
}

} // namespace
} // namespace vorrowdun::app
