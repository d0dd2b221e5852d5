#include "app/Summary.h"

#include "engine/core/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <set>

namespace vorrowdun::app {
namespace {

// The order matters, as it is compared with the summary's own. A new run key has to be added here
// at its place.
const std::vector<std::string> kRunKeys = {"level",  "character", "dayCount", "time",    "isNight",
                                           "isPlay", "hp",        "heat",     "hunger",  "water",
                                           "poo",    "coins",     "saved",    "standIns"};

std::vector<std::string> Keys(const engine::Json& summary) {
    std::vector<std::string> keys;
    for (const auto& item : summary.items()) keys.push_back(item.key());
    return keys;
}

TEST(Summary, TheRunsKeysComeFirstThenEachSectionInTableOrder) {
    testing::TempFolder temp;
    engine::Engine      engine;
    temp.UseAsDataFolder();
    // The names are in reverse alphabetical order, so sorting the keys would fail the test.
    const SummarySection sections[] = {
        {"later", [] { return engine::Json(); }},
        {"earlier",
         [] {
             return engine::Json({{"n", 2}});
         }},
    };
    Options options;
    options.level                     = 3;
    const engine::Json       s        = Summary(options, sections);
    std::vector<std::string> expected = kRunKeys;
    expected.insert(expected.end(), {"later", "earlier"});
    EXPECT_EQ(Keys(s), expected);
    // Before the game scene there is no run: the level is the one asked for, the rest null.
    EXPECT_EQ(s["level"], 3);
    EXPECT_TRUE(s["dayCount"].is_null());
    EXPECT_TRUE(s["hp"].is_null());
    // Unlike the values above, this one is false before a run, not null.
    EXPECT_EQ(s["saved"], false);
    // A section with nothing to report keeps its key, with null as the value.
    EXPECT_TRUE(s["later"].is_null());
    EXPECT_EQ(s["earlier"]["n"], 2);
}

TEST(Summary, EverySectionHasAKeyOfItsOwn) {
    std::set<std::string> seen(kRunKeys.begin(), kRunKeys.end());
    for (const SummarySection& section : SummarySections()) {
        EXPECT_FALSE(section.name.empty());
        // The set starts with the run's keys, so a section called hp would fail just as a repeated
        // section name would.
        EXPECT_TRUE(seen.insert(std::string(section.name)).second) << section.name << " is taken";
        EXPECT_NE(section.read, nullptr) << section.name;
    }
}

TEST(Summary, TheFirstLineNamesTheStandInsOrSaysNone) {
    const std::vector<std::string_view> two = {"structures", "creatures"};
    EXPECT_EQ(StandInsLine(two), "stand-ins: structures; creatures");
    EXPECT_EQ(StandInsLine({}), "stand-ins: none");
}

TEST(Summary, NumbersReadBackAsTheGameHoldsThemAndNonFiniteOnesAreNull) {
    // The float is written with the digits it needs; widened to a double first, it would print a
    // longer tail.
    EXPECT_EQ(SummaryNumber(28.399961f).dump(), "28.399961");
    EXPECT_EQ(SummaryNumber(0.1f).get<float>(), 0.1f);
    EXPECT_TRUE(SummaryNumber(std::numeric_limits<float>::infinity()).is_null());
    EXPECT_TRUE(SummaryNumber(std::numeric_limits<float>::quiet_NaN()).is_null());
}

} // namespace
} // namespace vorrowdun::app
