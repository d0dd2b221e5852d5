// The program played as a player does: from the splash through the lobby, the intro and a run
// to game over, and back to the lobby, by an input script.
#include "app/Headless.h"
#include "app/Options.h"
#include "engine/storage/JsonRecord.h"
#include "support/Population.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

TEST(ScriptedLobby, ANewGameFromTheLobbyThroughTheIntroToGameOverAndBack) {
    testing::TempFolder temp;
    // Each wait-for holds the script back until its text has appeared, so the clicks after it find
    // their screen. The item is picked before the start button is pressed; it costs 10 Ruby and
    // shows up later as start item 0.
    std::string         script = "0 wait-for \"lobby opened\"\n"
                                 "+0 click Canvas/ButtonGroup/NewGameButton\n"
                                 "+0 click Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem0\n"
                                 "+0 click Canvas/NewGameWindow/LevelGroup/StartButton\n"
                                 "+0 wait-for \"intro shown\"\n"
                                 "+6 click Canvas/TouchArea\n";
    // With the click before the loop this makes fifteen on the touch area, all before the intro's
    // start button is clicked.
    for (int i = 0; i < 14; ++i) script += "+0 click Canvas/TouchArea\n";
    script += "+6 click Canvas/StartButton\n"
              "+0 wait-for \"game over on day\" 900\n"
              "+5 click Canvas/GameOverWindow/Buttons/ToLobby\n"
              "+0 wait-for \"lobby opened\"\n"
              "+0 quit\n";
    // The script must be on disk before the run opens it. The data folder lies in the same
    // temporary folder, so the game starts with nothing stored.
    temp.Put("script.txt", script);
    const app::ParseResult parsed =
        app::ParseOptions({"--headless", "--lobby", "--data-dir", (temp.Path() / "data").string(), "--dt",
                           "0.25", "--input", (temp.Path() / "script.txt").string()});
    // An assertion that stops the test, since options that failed to parse cannot be run.
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out, err;
    // Starts at -1 so that only a status really returned by the run can pass as 0.
    int                status = -1;
    {
        // The block destroys the run before the output is read.
        app::HeadlessRun run(parsed.options, out, err);
        // The idle player lives to starve on day 2 only on a map without creatures.
        status = testing::PlayToEnd(run, testing::World::WithoutCreatures);
    }
    EXPECT_EQ(status, 0) << err.str();
    const std::string text = out.str();
    // A missing text gives npos, the largest value, which would pass on the right side of a
    // less-than check. The loop below proves each line present first.
    const auto        at   = [&text](const std::string& part) { return text.find(part); };
    for (const char* line : {"lobby opened", "window opened: NewGameWindow", "Ruby: 20 -> 10",
                             "new game: level 0, character 0, start items [0]", "intro shown",
                             "scene 3 loaded", "game over on day 2", "scene 1 loaded: Lobby"})
        EXPECT_NE(at(line), std::string::npos) << line;
    EXPECT_LT(at("new game:"), at("intro shown"));
    EXPECT_LT(at("intro shown"), at("scene 3 loaded"));
    // The lobby also loads at the beginning, so the last occurrence is compared.
    EXPECT_LT(at("game over on day"), text.rfind("scene 1 loaded: Lobby")) << "back in the lobby";

    // Takes the last summary, skips the eight characters of "summary " and cuts at the line end,
    // so that only the JSON is parsed.
    const std::string  last    = text.substr(text.rfind("summary ") + 8);
    const engine::Json summary = engine::Json::parse(last.substr(0, last.find('\n')));
    EXPECT_EQ(summary["ruby"], 10);
    EXPECT_EQ(summary["lobby"]["playerLevel"], 0);
    EXPECT_EQ(summary["best"][0]["day"], 2);
    EXPECT_TRUE(summary["isPlay"].is_null()) << "back in the lobby, no run";
}

} // namespace
} // namespace vorrowdun
