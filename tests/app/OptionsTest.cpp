/*
 * Hands argument lists to ParseOptions and checks the ParseResult: an error text, empty on
 * success, beside the options that were read. Accepted lists pin down values and defaults, refused
 * ones the limits and the combinations that do not go together, so a changed range may need an
 * edit in both kinds. Test setup such as --give or --pref has its own pair of tests, as it depends
 * on the kind of run as well as on its values.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace vorrowdun::app {
namespace {

TEST(Options, KnownOptionsAreRead) {
    const ParseResult r =
        ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--level", "3", "--character",
                      "2", "--seconds", "120.5", "--dt", "0.25", "--assets", "/opt/vd/assets"});
    // The options mean something only after a successful parse, so a refusal ends the test here
    // and prints its reason.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.assets, "/opt/vd/assets");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.character, 2);
    EXPECT_EQ(r.options.seconds, 120.5);
    EXPECT_EQ(r.options.frameTime, 0.25);
    // Options that were not named: a switch stays false, and the optional ones stay empty rather
    // than holding a number or a path that could pass for a given one.
    EXPECT_FALSE(r.options.continueRun);
    EXPECT_EQ(r.options.frames, std::nullopt);
    EXPECT_EQ(r.options.screenshot, std::nullopt);

    // A bot is accepted here with both --headless and --data-dir; the table of bad command lines
    // below drops each in turn and expects a refusal.
    const ParseResult bot = ParseOptions({"--headless", "--data-dir", "d", "--bot", "fighter"});
    EXPECT_EQ(bot.error, "");
    EXPECT_EQ(bot.options.bot, "fighter");

    const ParseResult shot = ParseOptions({"--screenshot", "shot.png", "--frames", "30"});
    ASSERT_EQ(shot.error, "");
    EXPECT_FALSE(shot.options.headless);
    EXPECT_EQ(shot.options.screenshot, "shot.png");
    EXPECT_EQ(shot.options.frames, 30u);

    // A screenshot is a headless run in the window: driven and set up as one, ended as one.
    const ParseResult driven = ParseOptions({"--screenshot", "shot.png", "--data-dir", "d", "--input",
                                             "s.txt", "--give", "5", "--seconds", "60"});
    ASSERT_EQ(driven.error, "");
    // The run is bounded by --seconds here, and no frame count is filled in to compete with it.
    EXPECT_EQ(driven.options.frames, std::nullopt);
    EXPECT_EQ(driven.options.inputScript, "s.txt");
    EXPECT_EQ(driven.options.seconds, 60.0);
}

TEST(Options, AHeadlessRunDefaultsToFifteenMinutesOfForestInFramesOfOneSixtyFourth) {
    const ParseResult r = ParseOptions({"--headless", "--continue"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, 0);
    // No character is chosen for a continued run; naming one together with --continue is refused,
    // in either order.
    EXPECT_EQ(r.options.character, std::nullopt);
    EXPECT_TRUE(r.options.continueRun);
    // Fifteen minutes times 60 seconds is 900. A frame of 1/64 second is a power of two, which a
    // double holds exactly, so adding up 64 of them gives one second without rounding drift.
    EXPECT_EQ(r.options.seconds, 900.0);
    EXPECT_EQ(r.options.frameTime, 1.0 / 64.0);
}

// Each row must be refused, but only a non-empty error is asked for, not which one. When adding a
// row, keep the rest of it valid, or it may be refused for another reason than the one meant. The
// rows sit close to the limits: --dt 0.26 fails where 0.25 is read above, and 0.00009 fails where
// 0.0001 is read below. Number text must be used up in full, so 12x is no seed.
TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--assets"},
        {"--assets", ""},
        {"--level", "5"},
        {"--level", "-1"},
        {"--level", "one"},
        {"--character", "4"},
        {"--seconds", "-3"},
        {"--seconds", "nan"},
        {"--dt", "0"},
        {"--dt", "0.26"},
        {"--dt", "-0.1"},
        {"--dt", "inf"},
        {"--dt", "1e-300"},
        {"--dt", "0.00009"},
        {"--continue", "--character", "1"},
        {"--character", "0", "--continue"},
        {"--assets", ""},
        {"--input", "script.txt"},
        {"--headless", "--input", ""},
        {"--lobby", "--level", "0"},
        {"--continue", "--lobby"},
        {"--screenshot", "shot.png", "--frames", "0"},
        {"--screenshot", "shot.png", "--headless"},
        {"--headless", "--data-dir", "d", "--bot", "wizard"},
        {"--headless", "--data-dir", "d", "--bot"},
        {"--headless", "--bot", "gatherer"},
        {"--data-dir", "d", "--bot", "gatherer"},
        {"--headless", "--data-dir", "d", "--bot", "gatherer", "--input", "script.txt"},
        {"--headless", "--data-dir", "d", "--bot", "builder", "--lobby"},
    };
    for (const auto& args : bad) {
        // The message shows the first two arguments at most; args[0] needs no check as long as no
        // row is empty.
        EXPECT_NE(ParseOptions(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(Options, TestSetupIsReadInFull) {
    const ParseResult r = ParseOptions({"--headless",
                                        "--data-dir",
                                        "/tmp/x",
                                        "--give",
                                        "5x150,46,0x9999",
                                        "--pref",
                                        "int:OnMusic=-2",
                                        "--pref",
                                        "float:Scale=0.5",
                                        "--pref",
                                        "string:Name=a=b",
                                        "--secret",
                                        "RubyAmount=500",
                                        "--config",
                                        "adZoneId=\"z\"",
                                        "--config",
                                        "simulatedAdsFill=false",
                                        "--now",
                                        "2026-03-05 14:07:09",
                                        "--summary-every",
                                        "morning",
                                        "--input",
                                        "s.txt",
                                        "--assets",
                                        "/opt/assets",
                                        "--dt",
                                        "0.0001"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    // The list is split at commas and each entry at its x: 5x150 is id 5 with count 150, and 46
    // alone gets count 1. The last entry, 0x9999, is not read as a hexadecimal number but gives a
    // count of 9999, the highest accepted, as 10000 is refused below.
    ASSERT_EQ(o.gives.size(), 3u);
    EXPECT_EQ(o.gives[0].id, 5);
    EXPECT_EQ(o.gives[0].count, 150);
    EXPECT_EQ(o.gives[1].count, 1);
    EXPECT_EQ(o.gives[2].count, 9999);
    ASSERT_EQ(o.prefs.size(), 4u);
    // The type named before the colon picks which alternative the value holds. std::get throws on
    // any other, so these lines check the type along with the value.
    EXPECT_EQ(std::get<int>(o.prefs[0].value), -2);
    EXPECT_EQ(std::get<float>(o.prefs[1].value), 0.5f);
    EXPECT_EQ(o.prefs[2].key, "Name");
    // Only the first equals sign separates key from value, so the value may contain more of them.
    EXPECT_EQ(std::get<std::string>(o.prefs[2].value), "a=b");
    // A secret goes into the same list as the prefs, after the three given before it, marked by
    // its flag. It has no type prefix, and its 500 stays a string.
    EXPECT_TRUE(o.prefs[3].secret);
    EXPECT_EQ(std::get<std::string>(o.prefs[3].value), "500");
    ASSERT_EQ(o.config.size(), 2u);
    // Config values are read as JSON: "z" with its quotes becomes the string z, and a bare false
    // becomes a boolean. Text that is not JSON is refused below.
    EXPECT_EQ(o.config[0].second, "z");
    EXPECT_EQ(o.config[1].second, false);
    EXPECT_EQ(o.now, (engine::LocalDateTime{2026, 3, 5, 14, 7, 9}));
    EXPECT_TRUE(o.summaryEvery && o.summaryEvery->morning);
    EXPECT_EQ(o.inputScript, "s.txt");
    EXPECT_EQ(o.assets, "/opt/assets");
    EXPECT_EQ(o.frameTime, 0.0001);
    // The option takes either the word morning or a number of seconds; zero and other words are
    // refused below.
    EXPECT_EQ(ParseOptions({"--headless", "--data-dir", "d", "--summary-every", "2.5"})
                  .options.summaryEvery->seconds,
              2.5);
}

// The first nine rows have good values in the wrong kind of run: no data folder, no headless run,
// or a continued one. The others have a valid run and one bad value each. Among them 2147483648 is
// one more than a 32-bit int holds, 1e39 is beyond the largest float, about 3.4e38, and February
// 30 is no date.
TEST(Options, TestSetupIsRefusedWithoutAHeadlessRunOnADataFolderOrWithBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--give", "5"},
        {"--data-dir", "d", "--give", "5"},
        {"--screenshot", "shot.png", "--give", "5"},
        {"--headless", "--pref", "int:A=1"},
        {"--headless", "--secret", "A=1"},
        {"--headless", "--config", "a=1"},
        {"--headless", "--now", "2026-01-01 00:00:00"},
        {"--headless", "--summary-every", "morning"},
        {"--headless", "--data-dir", "d", "--continue", "--give", "5"},
        {"--headless", "--data-dir", "d", "--give", "135"},
        {"--headless", "--data-dir", "d", "--give", "-1"},
        {"--headless", "--data-dir", "d", "--give", "5x0"},
        {"--headless", "--data-dir", "d", "--give", "5x10000"},
        {"--headless", "--data-dir", "d", "--give", "5,"},
        {"--headless", "--data-dir", "d", "--give", ""},
        {"--headless", "--data-dir", "d", "--pref", "bool:A=1"},
        {"--headless", "--data-dir", "d", "--pref", "int:A=1.5"},
        {"--headless", "--data-dir", "d", "--pref", "int:A=2147483648"},
        {"--headless", "--data-dir", "d", "--pref", "float:A=1e39"},
        {"--headless", "--data-dir", "d", "--pref", "int:=3"},
        {"--headless", "--data-dir", "d", "--pref", "A=3"},
        {"--headless", "--data-dir", "d", "--secret", "=3"},
        {"--headless", "--data-dir", "d", "--config", "a=not json"},
        {"--headless", "--data-dir", "d", "--config", "a"},
        {"--headless", "--data-dir", "d", "--now", "2026-02-30 00:00:00"},
        {"--headless", "--data-dir", "d", "--now", "2026-01-01"},
        {"--headless", "--data-dir", "d", "--summary-every", "0"},
        {"--headless", "--data-dir", "d", "--summary-every", "evening"},
    };
    for (const auto& args : bad) {
        // Many rows begin with the same arguments, so the whole line is joined for the message;
        // the first two would not tell which row failed.
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_NE(ParseOptions(args).error, "") << line;
    }
    // The refusal must also name the option that is absent, so that the reader of the message
    // knows what to add.
    EXPECT_NE(ParseOptions({"--headless", "--give", "5"}).error.find("--data-dir"), std::string::npos);
}

// Level 0 is also the default, so the value alone cannot tell whether a run was named: an empty
// command line must answer false and --level 0 true. Asking for the lobby names no run.
TEST(Options, TheWindowEntersARunOnlyWhenTheCommandLineNamesOne) {
    const struct {
        std::vector<std::string> args;
        bool                     namesRun, lobby;
    } rows[] = {
        {{}, false, false},
        {{"--level", "0"}, true, false},
        {{"--character", "2"}, true, false},
        {{"--continue"}, true, false},
        {{"--headless", "--lobby"}, false, true},
    };
    for (const auto& r : rows) {
        const ParseResult p = ParseOptions(r.args);
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.options.NamesRun(), r.namesRun);
        EXPECT_EQ(p.options.lobby, r.lobby);
    }
}

} // namespace
} // namespace vorrowdun::app
