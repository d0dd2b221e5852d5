#include "app/Options.h"

#include <gtest/gtest.h>

namespace vorrowdun::app {
namespace {

TEST(Options, KnownOptionsAreRead) {
    const ParseResult r =
        ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--level", "3", "--character",
                      "2", "--seconds", "120.5", "--dt", "0.25", "--assets", "/opt/vd/assets"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.assets, "/opt/vd/assets");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.character, 2);
    EXPECT_EQ(r.options.seconds, 120.5);
    EXPECT_EQ(r.options.frameTime, 0.25);
    EXPECT_FALSE(r.options.continueRun);
    EXPECT_EQ(r.options.frames, std::nullopt);
    EXPECT_EQ(r.options.screenshot, std::nullopt);

    const ParseResult shot = ParseOptions({"--screenshot", "shot.png", "--frames", "30"});
    ASSERT_EQ(shot.error, "");
    EXPECT_FALSE(shot.options.headless);
    EXPECT_EQ(shot.options.screenshot, "shot.png");
    EXPECT_EQ(shot.options.frames, 30u);
}

TEST(Options, AHeadlessRunDefaultsToFifteenMinutesOfForestInFramesOfOneSixtyFourth) {
    const ParseResult r = ParseOptions({"--headless", "--continue"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, 0);
    EXPECT_EQ(r.options.character, std::nullopt);
    EXPECT_TRUE(r.options.continueRun);
    EXPECT_EQ(r.options.seconds, 900.0);
    EXPECT_EQ(r.options.frameTime, 1.0 / 64.0);
}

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
        {"--continue", "--character", "1"},
        {"--character", "0", "--continue"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

} // namespace
} // namespace vorrowdun::app
