// Headless runs driven from outside: input scripts and the test setup, through the program's own
// run loop.
#include "app/Headless.h"
#include "engine/storage/Config.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/inventory/Inventory.h"
#include "support/DrivenRun.h"
#include "support/Population.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace vorrowdun::app {
namespace {

using testing::Drive;
using testing::Result;

constexpr const char* kAwake = "0 wait-for \"scene 3 loaded\"\n+6 summary\n"; // past the wake-up

// Holds W for 2 s on an empty map and compares the way walked with the player's own speed, so a
// change of that speed does not break the test.
TEST(Driving, WWalksThePlayerItsSpeedForEachSecondHeld) {
    testing::TempFolder temp;
    float               walked = -1.0f, speed = 0.0f;
    const Result        r = Drive(
               temp, {"--seconds", "14"}, std::string(kAwake) + "+0 key W down\n+2 key W up\n",
               [&] {
            const PlayerCtrl& player = *VDSystem::Find()->playerCtrl;
            // The length of the position is the distance walked only because the walk starts at
            // the origin.
            walked                   = player.transform().Position().Magnitude();
            speed                    = player.speed;
        },
               testing::World::Bare); // nothing stands in the way
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Has("] input: key W down\n"));
    EXPECT_GT(speed, 0.0f);
    // The tolerance is what the player walks in a twentieth of a second, which leaves room for the
    // key taking effect on frame boundaries.
    EXPECT_NEAR(walked, 2.0f * speed, 0.05f * speed) << "the player starts at the origin";
}

TEST(Driving, ThePauseButtonPausesAndThePauseWindowsResumeButtonResumes) {
    testing::TempFolder temp;
    const Result        r = Drive(temp, {"--seconds", "20"},
                                  std::string(kAwake) + "+0 click Canvas/PauseButton\n"
                                                               "+0.5 summary\n"
                                                               "+2 summary\n"
                                                               "+0 click Canvas/PauseWindow/ResumeButton\n"
                                                               "+2 summary\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<engine::Json> s = r.Summaries();
    // One from the wake-up steps, three from this script and the closing one. The checks below go
    // by index, so a different count has to stop the test here.
    ASSERT_EQ(s.size(), 5u);
    // The two are taken 2 s apart in the script with the pause between them. Script delays
    // therefore go on while the game's clock stands, or the resume click would never come.
    EXPECT_EQ(s[1]["time"], s[2]["time"]) << "the clock stands while paused";
    // The resume click follows s[2] at once and s[3] comes 2 s later, so the clock gains those 2 s
    // and nothing from the pause.
    EXPECT_NEAR(s[3]["time"].get<double>() - s[2]["time"].get<double>(), 2.0, 0.05)
        << "and runs once resumed";
    EXPECT_GT(s[4]["time"].get<double>(), s[3]["time"].get<double>());
}

// Each case breaks one step and checks three places: the status, the failure line with the script
// line it names, and the reason on stderr.
TEST(Driving, AStepThatFailsEndsTheRunWithStatusThreeAndTheSummaryLast) {
    const struct {
        std::string script;
        std::string failed; // the stdout line, after the stamp
        std::string reason; // on stderr
    } cases[] = {
        {std::string(kAwake) + "+0 click Canvas/NoSuchButton\n",
         "input: failed: line 3: click Canvas/NoSuchButton",
         "no object shown has the path Canvas/NoSuchButton"},
        {std::string(kAwake) + "+0 click Canvas/PauseWindow/ResumeButton\n",
         "input: failed: line 3: click Canvas/PauseWindow/ResumeButton", "no object shown has the path"},
        {std::string(kAwake) +
             "+0 click Canvas/PauseButton\n+0.5 click Canvas/StatebarGauge/HPBar/AddButton\n",
         "input: failed: line 4: click Canvas/StatebarGauge/HPBar/AddButton", "is covered at its centre"},
        {std::string(kAwake) + "+0 release Canvas/PauseButton\n", "input: failed: line 3: release",
         "finger 0 is not down"},
        // Its own echo holds the text, and so do the setup line and the summaries: none counts.
        {"1 wait-for \"wait-for\" 2\n+0 summary\n", "input: failed: line 1: wait-for \"wait-for\" 2",
         "no event line held \"wait-for\" within 2 s"},
        {"1 wait-for \"summary-every\" 2\n", "input: failed: line 1: wait-for", "no event line held"},
        {"1 wait-for \"isNight\" 2\n", "input: failed: line 1: wait-for", "no event line held"},
        {"0 wait-for \"morning of day 2\"\n", "input: failed: line 1: wait-for",
         "the run ended before an event line held"},
    };
    for (const auto& c : cases) {
        testing::TempFolder temp;
        // The setup line and the frequent summaries print the very texts that some cases wait for.
        // The 20 s limit ends the run of the last case, whose wait-for has no limit of its own.
        const Result        r = Drive(temp, {"--seconds", "20", "--summary-every", "0.5"}, c.script);
        EXPECT_EQ(r.status, kStatusFailed) << c.script;
        const auto failed = std::find_if(r.lines.begin(), r.lines.end(), [&](const std::string& line) {
            // The bracket that closes the time stamp ties the match to the start of the message.
            return line.find("] " + c.failed) != std::string::npos;
        });
        // Has to stop the test: the iterator is moved on by two below, which is undefined from the
        // end of the lines.
        ASSERT_NE(failed, r.lines.end()) << c.script << r.out;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.script << r.err;
        // Nothing runs after the failed step: the last summary comes next.
        EXPECT_EQ(failed + 2, r.lines.end()) << c.script << r.out;
        // Searching backwards from position 0 can match only at the start of the line, so this
        // reads as "begins with". Summary lines carry no time stamp.
        EXPECT_EQ(r.lines.back().rfind("summary {", 0), 0u) << c.script;
    }
}

TEST(Driving, AWaitForGoesOnAtTheFrameAfterItsLineAndAQuitEndsTheRun) {
    testing::TempFolder temp;
    // No time limit is given; the quit step is what ends this run.
    const Result r = Drive(temp, {}, "0 wait-for \"scene 2 loaded\" 5\n+0 summary\n+1 quit\n+1 summary\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The scene's line is printed as the frame after its load starts, before the script goes on.
    EXPECT_TRUE(r.Has("[    0.03] scene 2 loaded: Loading\n[    0.03] input: summary\n")) << r.out;
    // Steps with a plus count from the step before: the wait-for was met at 0.03, so the quit 1 s
    // later falls at 1.03.
    EXPECT_TRUE(r.Has("[    1.03] input: quit\n"));
    // The script's first summary and the closing one. A step run after the quit would make it
    // three.
    EXPECT_EQ(r.Summaries().size(), 2u) << "the step after the quit never runs";
}

TEST(Driving, AMalformedOrMissingScriptIsRefusedBeforeTheRunStarts) {
    testing::TempFolder temp;
    const Result        bad = Drive(temp, {}, "# first\n0 summary\n2 key Q down\n");
    EXPECT_EQ(bad.status, kStatusScript);
    // The two good lines ahead of the bad one leave no output either: the script is read whole
    // before any step runs.
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("script.txt: line 3: key needs"), std::string::npos) << bad.err;
    EXPECT_FALSE(temp.Has("data")) << "the run never started";

    // Goes through the option parser and the run directly, because the path must name a script
    // that was never written.
    const ParseResult missing =
        ParseOptions({"--headless", "--input", (temp.Path() / "nothing.txt").string()});
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(missing.options, out, err), kStatusScript);
    EXPECT_NE(err.str().find("cannot read the input script"), std::string::npos);
}

TEST(Driving, GivenItemsGoThroughTheInventoryAfterTheStartItems) {
    // A bag with each slot at 99 units of item 5, as flat pairs of id and count like the other
    // expectations.
    const std::vector<int> full = [] {
        std::vector<int> slots;
        for (int i = 0; i < Inventory::kSlotCount; ++i) slots.insert(slots.end(), {5, 99});
        return slots;
    }();
    // A slot holds up to 99 units, so 150 become 99 and 51, and an empty slot reads as -1 and 0.
    // Of 2400 units, 24 * 99 = 2376 fit and 24 fall to the ground.
    const struct {
        int              character;
        std::string      give;
        // The echo writes out a count that was left off: 46 is given and 46x1 is shown.
        std::string      setup;
        std::vector<int> slots;  // item id, count; for the first slots
        engine::Json     ground; // what lies on the ground: units by id
    } cases[] = {
        {0, "5x150", "5x150", {5, 99, 5, 51, -1, 0}, engine::Json::object()},
        {3, "5x150,46", "5x150,46x1", {30, 1, 5, 99, 5, 51, 46, 1}, engine::Json::object()}, // CuteGiant's 30
        {0, "5x2400", "5x2400", full, {{"5", 2400 - 24 * 99}}}, // what does not fit falls
    };
    for (const auto& c : cases) {
        testing::TempFolder temp;
        std::vector<int>    slots;
        const Result        r = Drive(
                   temp, {"--character", std::to_string(c.character), "--give", c.give, "--seconds", "4"}, {}, [&] {
                // Flattens the bag in slot order, so the comparison below also checks which slot
                // each item went to.
                for (const Item& item : Inventory::instance->Items)
                    slots.insert(slots.end(), {item.itemID, item.itemValue});
            });
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.lines.at(1), "setup: --give " + c.setup);
        // The slice below takes as many values as the case lists, and with fewer in the bag it
        // would run past the end.
        ASSERT_GE(slots.size(), c.slots.size());
        EXPECT_EQ(std::vector<int>(slots.begin(), slots.begin() + static_cast<long>(c.slots.size())), c.slots)
            << c.give;
        EXPECT_EQ(r.Summaries().back()["ground"]["items"], c.ground) << c.give;
    }
}

// The inventory button opens the bag with the hand craft; a torch is made from the given wood and
// coal, and the summary's tally shows it, with the window still open; the button closes it.
TEST(Driving, TheHandCraftMakesATorchFromGivenWoodAndCoal) {
    testing::TempFolder temp;
    const Result        r = Drive(temp, {"--give", "5x10,8x3", "--seconds", "12"},
                                  std::string(kAwake) + "+0 click Canvas/InventoryButton\n"
                                                               "+0 click Canvas/BasicCraftWindow/Page/Slot3\n"
                                                               "+0 click Canvas/BasicCraftWindow/MakingButton\n"
                                                               "+0 summary\n"
                                                               "+0 click Canvas/InventoryButton\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Has("] window opened: Inventory\n"));
    EXPECT_TRUE(r.Has("] crafted item 90 at hand\n"));
    EXPECT_TRUE(r.Has("] window closed: Inventory\n"));
    const std::vector<engine::Json> summaries = r.Summaries();
    ASSERT_GE(summaries.size(), 3u);
    // The last summary is the closing one, taken after the window was shut; the one before it is
    // the script's, with the torch just made.
    const engine::Json& made = summaries[summaries.size() - 2];
    // The torch used two of each: 10 - 2 = 8 units of item 5 and 3 - 2 = 1 of item 8 are left
    // beside it.
    EXPECT_EQ(made["inventory"]["tally"], (engine::Json{{"5", 8}, {"8", 1}, {"90", 1}}));
    EXPECT_EQ(made["windows"], (engine::Json{{"state", 1}, {"open", "Inventory"}}));
    // A null name means that no window is open, so the second click on the same button closed the
    // bag.
    EXPECT_EQ(summaries.back()["windows"]["open"], nullptr);
    EXPECT_EQ(summaries.back()["equipment"], (engine::Json{{"chest", nullptr}, {"shoes", nullptr}}));
    EXPECT_EQ(summaries.back()["hpMax"], 150.0);
}

TEST(Driving, StoredSettingsOfTheSetupReachTheGamesReaders) {
    testing::TempFolder temp;
    // The starting values differ from those expected below, so a callback that never ran fails the
    // test.
    bool                music = true;
    int                 ruby = -1, language = -1;
    float               scale = 0.0f;
    std::string         name;
    const Result        r =
        Drive(temp,
              {"--pref", "int:OnMusic=0", "--pref", "int:Language=1", "--pref", "float:TestScale=0.5",
               "--pref", "string:TestName=Ada Lovelace", "--secret", "RubyAmount=500", "--seconds", "4"},
              {}, [&] {
                  music                              = SoundMngr::instance->onMusic;
                  ruby                               = GameMngr::instance->secretRuby.GetInt();
                  const engine::SettingsStore& store = engine::GetService<engine::SettingsStore>();
                  language                           = store.GetInt("Language");
                  scale                              = store.GetFloat("TestScale");
                  name                               = store.GetString("TestName");
              });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(music) << "the pause button's first frame read OnMusic 0";
    EXPECT_EQ(ruby, 500) << "the run read the encrypted RubyAmount";
    // The setup stored 1, so reading 3 shows that the game's own start-up writes win over it.
    EXPECT_EQ(language, 3) << "the splash writes its own keys after the setup";
    // 0.5 has an exact binary form, so it can be compared without a tolerance after being stored
    // as text.
    EXPECT_EQ(scale, 0.5f);
    EXPECT_EQ(name, "Ada Lovelace");
    // The echo keeps the order of the options and joins them with semicolons; the space inside the
    // string value survives.
    EXPECT_EQ(r.lines.at(1),
              "setup: --pref int:OnMusic=0; --pref int:Language=1; --pref float:TestScale=0.5; "
              "--pref string:TestName=Ada Lovelace; --secret RubyAmount=500");
}

// Sets one ordinary key and one cipher key: the first has to reach the service and the echo, the
// second may appear only as stars.
TEST(Driving, ConfigurationKeysAreForThisRunOnlyAndTheCipherKeysNeverShow) {
    testing::TempFolder        temp;
    std::optional<std::string> mail;
    const Result               r = Drive(temp,
                                         {"--config", "contactMail=\"tester@example.org\"", "--config",
                                          "settingsKey=\"An0therKeyString4567\"", "--frames", "8"},
                                         {}, [&] { mail = engine::GetService<engine::Config>().GetString("contactMail"); });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(mail, "tester@example.org");
    EXPECT_EQ(r.lines.at(1), "setup: --config contactMail=\"tester@example.org\"; --config settingsKey=***");
    // The starred echo covers one line only; this looks for the key in the rest of the output as
    // well.
    EXPECT_FALSE(r.Has("An0therKeyString4567"));
    EXPECT_FALSE(temp.Has("data/config.json")) << "nothing is written";
}

TEST(Driving, TheLocalDateIsFixedOrSetAndRunsOnWithEngineTime) {
    // Without --now the clock starts at midnight on 1 January 2026, so 10 s later it shows
    // 00:00:10. The second case crosses a month end: 23:59:55 plus 10 s is 00:00:05 on 1 March, as
    // 2027 has no 29 February.
    for (const auto& [args, expected] :
         std::vector<std::pair<std::vector<std::string>, engine::LocalDateTime>>{
             {{"--seconds", "10"}, {2026, 1, 1, 0, 0, 10}},
             {{"--seconds", "10", "--now", "2027-02-28 23:59:55"}, {2027, 3, 1, 0, 0, 5}},
         }) {
        testing::TempFolder   temp;
        engine::LocalDateTime read;
        const Result          r =
            Drive(temp, args, {}, [&] { read = engine::GetService<engine::LocalClock>().Now(); });
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(engine::FormatDateTime(read), engine::FormatDateTime(expected));
    }
}

TEST(Driving, SummariesComeAtEveryMorningOrEverySoManySecondsAndTheLastStaysLast) {
    testing::TempFolder temp;
    const Result        morning = Drive(temp, {"--seconds", "400", "--summary-every", "morning"}, {}, {},
                                        testing::World::WithoutCreatures);
    std::vector<engine::Json> s = morning.Summaries();
    // In 400 s one morning passes, which gives one summary, and the closing one makes two.
    ASSERT_EQ(s.size(), 2u) << morning.out;
    EXPECT_EQ(s[0]["dayCount"], 2);
    EXPECT_EQ(s[0]["saved"], true) << "after that morning's autosave";
    // If the line is missing, find returns the largest value of its type, so the comparison below
    // fails instead of passing by chance.
    const auto at = morning.out.find("morning of day 2");
    EXPECT_LT(at, morning.out.find("summary {")) << "right after the morning";
    EXPECT_EQ(morning.lines.back().rfind("summary {", 0), 0u);

    testing::TempFolder other;
    const Result        every = Drive(other, {"--seconds", "350", "--summary-every", "100"}, {}, {},
                                      testing::World::WithoutCreatures);
    // 350 s hold three full hundreds; the closing summary is the fourth.
    EXPECT_EQ(every.Summaries().size(), 4u) << "at 100, 200 and 300, and the last";
    EXPECT_EQ(every.lines.back().rfind("summary {", 0), 0u);
}

// The player builds a wall from given walls: the summary shows it, the morning's autosave keeps it,
// and the run continued from the slot stands on it again.
TEST(Driving, AWallPlacedFromGivenItemsStandsInTheSummaryBeforeAndAfterContinuing) {
    // Both runs share this folder, because the second one continues from the slot that the first
    // one saves.
    testing::TempFolder temp;
    // The last step fails the run if the autosave never comes, so a missing save shows up here and
    // not as an empty base in the second run.
    const std::string   script = std::string(kAwake) + "+0 hold Canvas/ActionButton 2\n+1 summary\n"
                                                       "0 wait-for \"run saved: day 2\" 400\n";
    const Result        built =
        Drive(temp, {"--give", "60x3", "--seconds", "350"}, script, {}, testing::World::WithoutCreatures);
    // Without a finished first run there is no slot worth continuing, so the test stops here.
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_TRUE(built.Has("placed item 60 at (0, -2)")) << built.out;
    const std::vector<engine::Json> s = built.Summaries();
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0]["structures"]["count"], 0) << "before the hold";
    // The second summary follows 1 s after the hold and the last closes the run past the morning:
    // the wall has to stand in both.
    for (const engine::Json& after : {s[1], s.back()}) {
        EXPECT_EQ(after["structures"]["count"], 1);
        EXPECT_EQ(after["structures"]["byId"], engine::Json::parse(R"({"60": 1})"));
        EXPECT_EQ(after["structures"]["elec"], engine::Json::parse(R"({"used": 0.0, "max": 20.0})"));
    }

    const Result continued = Drive(temp, {"--continue", "--seconds", "10"});
    ASSERT_EQ(continued.status, 0) << continued.err;
    const engine::Json last = continued.Summaries().back();
    EXPECT_EQ(last["dayCount"], 2);
    EXPECT_EQ(last["structures"]["count"], 1);
    EXPECT_EQ(last["structures"]["byId"], engine::Json::parse(R"({"60": 1})"));
    // Tells a wall restored from the slot from one built again, which would give the same count.
    EXPECT_FALSE(continued.Has("placed item")) << "a loaded base is not placed by the player";
}

// Mixes walking, a pause, the Escape key, given items and a morning, so that a difference in any
// of them between the two runs shows in the output.
TEST(Driving, TheSameScriptedRunOnFreshFoldersPrintsTheSameBytes) {
    // D is held for 2 s and W joins for its last half second, so the walk goes along one axis,
    // then both, then the other.
    const std::string script = std::string(kAwake) + "+0 key D down\n+1.5 key W down\n+0.5 key D up\n"
                                                     "+1 key W up\n+0 click Canvas/PauseButton\n+1 summary\n"
                                                     "+0 key Escape down\n+0 key Escape up\n+1 summary\n";
    const std::vector<std::string> args = {
        "--seed",  "7",     "--seconds",          "420", "--give", "5x3,46", "--summary-every",
        "morning", "--now", "2026-06-01 12:00:00"};
    // Separate folders keep the saves and settings of the first run away from the second.
    testing::TempFolder first, second;
    const Result        a = Drive(first, args, script);
    const Result        b = Drive(second, args, script);
    EXPECT_EQ(a.status, 0) << a.err;
    // Two runs that both stopped early could still print the same bytes; this shows that the
    // script got as far as the pause.
    EXPECT_TRUE(a.Has("input: click Canvas/PauseButton"));
    // The day's animals walk the same ways on both.
    EXPECT_EQ(a.out, b.out);
}

} // namespace
} // namespace vorrowdun::app
