#include "app/Options.h"

#include <gtest/gtest.h>

namespace vorrowdun::app {
namespace {

TEST(Options, KnownOptionsAreRead) {
    const ParseResult r = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "42"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.frames, std::nullopt);
    EXPECT_EQ(r.options.screenshot, std::nullopt);

    const ParseResult shot = ParseOptions({"--screenshot", "shot.png", "--frames", "30"});
    ASSERT_EQ(shot.error, "");
    EXPECT_FALSE(shot.options.headless);
    EXPECT_EQ(shot.options.screenshot, "shot.png");
    EXPECT_EQ(shot.options.frames, 30u);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--frames", "x"},
        {"--screenshot"},
        {"--screenshot", ""},
        {"--screenshot", "a.png"},                                // how many frames?
        {"--screenshot", "a.png", "--frames", "0"},               // nothing drawn yet
        {"--screenshot", "a.png", "--frames", "5", "--headless"}, // no window to take
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0];
    }
}

} // namespace
} // namespace vorrowdun::app
