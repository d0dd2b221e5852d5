/*
 * Runs the game headless inside the test process and judges it by what it prints: event lines
 * stamped with engine time, then one line of JSON summary. Play turns arguments into options,
 * drives a HeadlessRun to its end and returns an Output, in which tests look up lines by a
 * fragment and compare their times. Runs share state only when a test gives them the same data
 * folder, which is how saves and sign-in days carry over. Two tests go round Play, one to act
 * between frames and one to see the exit status of RunHeadless.
 */
#include "app/Headless.h"

#include "app/Summary.h"
#include "engine/core/Engine.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/SaveData.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SlotSaveFile.h"
#include "game/scenes/StandIns.h"
#include "support/Population.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorrowdun::app {
namespace {

// The lines include the summary line itself. The summary stays null when the last line is not one.
struct Output {
    std::vector<std::string> lines;
    engine::Json             summary;

    // The engine time stamped on the first line that holds `part`, or -1.
    [[nodiscard]] double At(const std::string& part) const {
        // In "[12.25] night falls" the bracket closes at position 6, so five characters from
        // position 1 give 12.25. The fragment must belong to a line that opens with a time, since
        // std::stod throws on text that is no number.
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return std::stod(line.substr(1, line.find(']') - 1));
        return -1.0;
    }
    // A stamp of 0.0 counts as found, so a line from the very first moment is not taken for a
    // missing one.
    [[nodiscard]] bool Has(const std::string& part) const { return At(part) >= 0.0; }
};

using testing::World;

// A headless run in frames of 0.25 s; `WithoutCreatures` takes the creatures off the map as
// soon as the run has made them.
Output Play(const std::filesystem::path& folder, std::vector<std::string> args,
            World world = World::Populated) {
    // A quarter second is exact in binary, so adding it up over these short runs brings no
    // rounding into the times.
    args.insert(args.begin(), {"--headless", "--data-dir", folder.string(), "--dt", "0.25"});
    const ParseResult parsed = ParseOptions(args);
    EXPECT_EQ(parsed.error, "");
    std::ostringstream out, err;
    {
        // The block destroys the run before its text is read, so the output is complete and the
        // next run in the same test does not meet a live one.
        HeadlessRun run(parsed.options, out, err);
        EXPECT_EQ(testing::PlayToEnd(run, world), 0) << err.str();
    }
    Output             result;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) result.lines.push_back(line);
    EXPECT_FALSE(result.lines.empty());
    // The prefix is eight characters long with its space, so the JSON begins at position 8.
    if (!result.lines.empty() && result.lines.back().rfind("summary ", 0) == 0)
        result.summary = engine::Json::parse(result.lines.back().substr(8));
    return result;
}

// The run is stepped by hand because the event has to be reported from outside while the run is
// alive, between two frames.
TEST(Headless, EventLinesShowTextsWithoutTheirColourTags) {
    testing::TempFolder temp;
    const ParseResult   parsed = ParseOptions({"--headless", "--data-dir", (temp.Path() / "data").string()});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out, err;
    {
        HeadlessRun run(parsed.options, out, err);
        ASSERT_TRUE(run.Step());
        // The tags stand in the middle and at the end of the text, so both an opening and a
        // closing one have to go.
        RunEvents::Report("恭喜您获取<color=red>木头</color>");
        run.Step();
        run.Finish();
    }
    // The bracket before the text and the line break after it pin both ends, so a lost character
    // or a leftover tag fails the search.
    EXPECT_NE(out.str().find("] 恭喜您获取木头\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("<color"), std::string::npos);
}

TEST(Headless, WithoutCreaturesAnIdleCubeLivesThroughTheFirstAutosaveAndStarvesBefore700Seconds) {
    testing::TempFolder temp;
    // The test does not make the "data" folder, so the run has to create it.
    const Output        out = Play(temp.Path() / "data", {}, World::WithoutCreatures);
    EXPECT_FALSE(engine::Engine::HasCurrent());
    ASSERT_GE(out.lines.size(), 2u);
    EXPECT_EQ(out.lines.front(), StandInsLine(StandInSubsystems()));
    EXPECT_TRUE(out.Has("scene 3 loaded"));
    EXPECT_TRUE(out.Has("lobby: its locks bypassed, starting level 0 (Forest) with character 0 (Cube)"));
    // A missing line gives -1. The checks below form a chain that starts above 0, so any one that
    // is missing breaks it.
    const double night = out.At("night falls on day 1"), morning = out.At("morning of day 2"),
                 saved = out.At("run saved: day 2, slot 0"), dying = out.At("notice 14:"),
                 death = out.At("death from hunger"), wiped = out.At("slot 0 wiped");
    EXPECT_GT(night, 0.0);
    EXPECT_GT(morning, night);
    // The save happens in the frame in which morning comes, so the two stamps are equal with no
    // tolerance. The same goes for death and the wiping of the slot.
    EXPECT_EQ(saved, morning);
    EXPECT_GT(dying, saved);
    EXPECT_GT(death, dying);
    EXPECT_LT(death, 700.0);
    EXPECT_EQ(wiped, death);
    EXPECT_TRUE(out.Has("the game-over window has frozen the game"));

    // Vectors are compared, so the order of the keys counts as well as their names: the fixed ones
    // first, then the sections in the order SummarySections gives them. A new key must be added
    // here too.
    std::vector<std::string> keys = {"level",  "character", "dayCount", "time",    "isNight",
                                     "isPlay", "hp",        "heat",     "hunger",  "water",
                                     "poo",    "coins",     "saved",    "standIns"};
    for (const SummarySection& section : SummarySections()) keys.emplace_back(section.name);
    std::vector<std::string> got;
    for (const auto& item : out.summary.items()) got.push_back(item.key());
    EXPECT_EQ(got, keys);
    EXPECT_EQ(out.summary["ads"].dump(), R"({"pending":null,"succeeded":0,"failed":0})");
    EXPECT_EQ(out.summary["level"], 0);
    EXPECT_EQ(out.summary["dayCount"], 2);
    EXPECT_EQ(out.summary["isPlay"], false);
    EXPECT_EQ(out.summary["hp"], 0.0);
    EXPECT_EQ(out.summary["hunger"], 0.0);
    EXPECT_EQ(out.summary["saved"], false) << "game over wiped the slot";
    EXPECT_LT(out.summary["time"].get<double>(), 700.0);
    EXPECT_EQ(out.summary["standIns"].size(), StandInSubsystems().size());
    EXPECT_EQ(out.summary["inventory"], engine::Json::parse(R"({"hand":0,"slots":[],"tally":{}})"))
        << "Cube starts with nothing";
    EXPECT_EQ(out.summary["ground"], engine::Json::parse(R"({"items":{},"coinPiles":0,"coins":0})"));
}

TEST(Headless, WithLobbyTheRunStaysInTheLobby) {
    testing::TempFolder temp;
    const Output        out = Play(temp.Path(), {"--lobby", "--seconds", "10"});
    EXPECT_TRUE(out.Has("lobby opened"));
    EXPECT_FALSE(out.Has("scene 2 loaded"));
    // A new folder starts with 20 Ruby, the amount the sign-in test below counts up from.
    EXPECT_EQ(out.summary["ruby"], 20);
    EXPECT_EQ(out.summary["lobby"]["charactersUnlocked"], engine::Json::array({0}));
    EXPECT_EQ(out.summary["lobby"]["levelsUnlocked"], engine::Json::array({0, 4}));
    EXPECT_EQ(out.summary["lobby"]["loadCoolDown"], 0);
    EXPECT_EQ(out.summary["lobby"]["signInDays"], 0);
    EXPECT_EQ(out.summary["lobby"]["signedInToday"], false);
    EXPECT_EQ(out.summary["lobby"]["freeSpinIn"], 0);
    EXPECT_EQ(out.summary["best"].size(), 5U);
}

TEST(Headless, TwoLobbyRunsOnFollowingDaysClaimTheFirstTwoDaysOfTheSignIn) {
    testing::TempFolder temp;
    // Both days use one data folder, so the second run finds what the first one claimed. The
    // scripts lie beside that folder, and the clicks come only after the lobby has opened.
    const auto          claim = [&temp](int day, const char* now) {
        const std::string script = "script" + std::to_string(day) + ".txt";
        temp.Put(script, "0 wait-for \"lobby opened\"\n"
                                           "+0 click Canvas/SignInButton\n"
                                           "+0 click AwardOfDayManager/Landscape/AllDayBut/Day" +
                                      std::to_string(day) + "\n+1 quit\n");
        // A fixed clock keeps the result independent of the day on which the test runs.
        return Play(temp.Path() / "data",
                             {"--lobby", "--now", now, "--input", (temp.Path() / script).string()});
    };
    const Output first = claim(1, "2024-03-05 20:00:00");
    EXPECT_TRUE(first.Has("sign-in: day 1 claimed (+10 Ruby)"));
    EXPECT_EQ(first.summary["ruby"], 30);
    EXPECT_EQ(first.summary["lobby"]["signInDays"], 1);
    EXPECT_EQ(first.summary["lobby"]["signedInToday"], true);
    EXPECT_EQ(first.summary["lobby"]["freeSpinIn"], 0);
    // Only twelve hours have passed but the date has changed, and that is enough for the next
    // claim: 20 + 10 = 30 Ruby on the first day, 30 + 20 = 50 on the second.
    const Output second = claim(2, "2024-03-06 08:00:00");
    EXPECT_TRUE(second.Has("sign-in: day 2 claimed (+20 Ruby)"));
    EXPECT_EQ(second.summary["ruby"], 50);
    EXPECT_EQ(second.summary["lobby"]["signInDays"], 2);
    EXPECT_EQ(second.summary["lobby"]["signedInToday"], true);
}

TEST(Headless, AnIdlePlayerOnLavaDiesToTheNight) {
    // Continued ten seconds before the first night falls, so that the day's animals, placed
    // far from the player when the run is loaded, have no time to come by.
    testing::TempFolder temp;
    // The run reads the slot with the key from config.json, so the test must encrypt it with the
    // same one.
    const std::string   key = "HeadlessSlotKey012345";
    temp.Put("config.json", engine::DumpJson(engine::Json{{"slotFileKey", key}}));
    SaveData slot;
    slot.saved      = true;
    slot.levelIndex = 3;
    // Night falls 200 - 190 = 10 s into the run, which leaves 110 of its 120 s for the zombies.
    slot.time       = 190.0f; // Lava: 200 s of day
    // Full needs keep hunger, cold and thirst from killing the player before the zombies do.
    slot.hp = slot.hunger = slot.heat = slot.water = 150.0f;
    temp.Put(SlotSaveFile(3).FileName(), SlotSaveFile::Format(slot, SecretCipher(key)));
    const Output out   = Play(temp.Path(), {"--level", "3", "--continue", "--seconds", "120"});
    const double night = out.At("night falls on day 1"), wave = out.At("night wave on day 1: 2 zombies"),
                 death = out.At("death from creature 17"), over = out.At("game over on day 1");
    EXPECT_GT(night, 0.0) << out.summary.dump();
    EXPECT_GT(wave, night) << "two green zombies, half a second apart";
    EXPECT_GT(death, wave);
    EXPECT_LT(death, night + 60.0) << "two zombies kill an idle Cube in seconds";
    EXPECT_EQ(over, death);
    EXPECT_TRUE(out.Has("slot 3 wiped"));
    EXPECT_EQ(out.summary["isNight"], true);
    EXPECT_EQ(out.summary["creatures"]["active"]["zombies"], 2);
    EXPECT_EQ(out.summary["creatures"]["zombiePower"], 1.6);
}

TEST(Headless, ASavedRunIsContinuedWithItsOwnCharacter) {
    testing::TempFolder temp;
    // Winter's first morning comes at 330 s, so 400 s are enough for one save, and the player is
    // still alive at the end.
    const Output        first =
        Play(temp.Path(), {"--level", "2", "--character", "3", "--seconds", "400"}, World::WithoutCreatures);
    EXPECT_EQ(first.summary["saved"], true);
    EXPECT_EQ(first.summary["isPlay"], true);
    // No character is given here, so the 3 in the summary can only come from the slot.
    const Output second =
        Play(temp.Path(), {"--level", "2", "--continue", "--seconds", "10"}, World::WithoutCreatures);
    EXPECT_TRUE(second.Has("continuing level 2 (Winter)"));
    EXPECT_EQ(second.summary["character"], 3);
    EXPECT_EQ(second.summary["dayCount"], 2);
    // The giant's wooden axe, saved in the first run, is in the hand again.
    const engine::Json axe = engine::Json::parse(R"({"slot":0,"id":30,"count":1,"dur":80.0})");
    EXPECT_EQ(first.summary["inventory"]["slots"], engine::Json::array({axe}));
    EXPECT_EQ(second.summary["inventory"]["slots"], engine::Json::array({axe}));
    EXPECT_EQ(second.summary["inventory"]["tally"], engine::Json::parse(R"({"30":1})"));
    EXPECT_GT(second.summary["time"].get<double>(), 330.0) << "from Winter's first morning on";
    // The same folder holds a save for level 2 but none for level 4, so asking to continue falls
    // back to a new run.
    const Output none = Play(temp.Path(), {"--level", "4", "--continue", "--seconds", "10"});
    EXPECT_TRUE(none.Has("no saved run on level 4 (Easy): a new run starts"));
    EXPECT_EQ(none.summary["dayCount"], 1);
}

TEST(Headless, AFolderThatCannotBeMadeEndsTheRunWithStatusOne) {
    testing::TempFolder temp;
    // A plain file stands where a parent folder is needed, so creating "file/data" fails whatever
    // rights the user has.
    temp.Put("file", "not a folder");
    std::ostringstream out, err;
    Options            options;
    options.dataDir = (temp.Path() / "file" / "data").string();
    // Eight frames keep the test short even if the run should start after all.
    options.frames  = 8;
    EXPECT_EQ(RunHeadless(options, out, err), 1);
    EXPECT_FALSE(engine::Engine::HasCurrent());
}

} // namespace
} // namespace vorrowdun::app
