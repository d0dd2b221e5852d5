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
}

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--seed"}, {"--seed", "-1"}, {"--seed", "12x"}, {"--data-dir"}, {"--data-dir", ""},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0];
    }
}

} // namespace
} // namespace vorrowdun::app
