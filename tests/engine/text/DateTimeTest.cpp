/*
 * Checks the stored form of a local date and time, the arithmetic between two such times, and the
 * clock that supplies them. Formatting and parsing are tested as inverses, as are SecondsBetween()
 * and AddSeconds(). The clock either follows the machine, stands at a set time or runs on from a
 * given time with the engine; each choice replaces the one before it.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Engine.h"

#include <ctime>
#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

TEST(DateTime, TheStoredTextRoundTrips) {
    // The years 1 and 9999 are the ends of what four digits can hold without year 0, which parsing
    // refuses.
    const struct {
        LocalDateTime    time;
        std::string_view text;
    } cases[] = {
        {{2024, 3, 5, 14, 7, 9}, "2024-03-05 14:07:09"},     {{2024, 2, 29, 0, 0, 0}, "2024-02-29 00:00:00"},
        {{2000, 12, 31, 23, 59, 59}, "2000-12-31 23:59:59"}, {{1, 1, 1, 0, 0, 0}, "0001-01-01 00:00:00"},
        {{9999, 12, 31, 23, 59, 59}, "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.time), c.text);
        EXPECT_EQ(ParseDateTime(c.text), c.time) << c.text;
    }
}

TEST(DateTime, ParsingRefusesOtherTextsAndDatesThatDoNotExist) {
    // Every field has a fixed width and must be digits alone, so a sign, a missing zero or a space
    // at either end is refused. The later rows have the right shape but a field out of range, and
    // 24:00:00 and second 60 are not accepted either.
    const std::string_view bad[] = {
        "",
        "2024-03-05",
        "2024-03-05T14:07:09",
        "2024-3-5 14:07:09",
        " 2024-03-05 14:07:09",
        "2024-03-05 14:07:09 ",
        "+024-03-05 14:07:09",
        "2024-03-05 14:07:0x",
        "03/05/2024 14:07:09",
        "2023-02-29 00:00:00", // not a leap year
        "2024-04-31 00:00:00",
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "0000-01-01 00:00:00",
        "2024-03-05 24:00:00",
        "2024-03-05 14:60:00",
        "2024-03-05 14:07:60",
    };
    for (std::string_view text : bad) EXPECT_EQ(ParseDateTime(text), std::nullopt) << '"' << text << '"';
}

// The result is negative when the second time is the earlier one, and AddSeconds() must take that
// negative count back over midnight as well.
TEST(DateTime, DifferencesCountCalendarSeconds) {
    const struct {
        LocalDateTime from, to;
        std::int64_t  seconds;
    } cases[] = {
        {{2024, 3, 5, 14, 7, 9}, {2024, 3, 5, 14, 8, 49}, 100},
        {{2024, 3, 5, 23, 59, 59}, {2024, 3, 6, 0, 0, 0}, 1},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400}, // through a leap day
        {{2023, 12, 31, 23, 59, 0}, {2024, 1, 1, 0, 1, 0}, 120},
        {{2024, 3, 6, 0, 0, 0}, {2024, 3, 5, 0, 0, 0}, -86400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsBetween(c.from, c.to), c.seconds);
        EXPECT_EQ(AddSeconds(c.from, c.seconds), c.to);
    }
}

TEST(DateTime, TheClockReadsTheMachineUntilATestSetsIt) {
    LocalClock        clock;
    // Taken before the clock is read, so that it can serve as the lower bound for UtcSeconds() at
    // the end.
    const std::time_t before = std::time(nullptr);
    std::tm           local{};
    localtime_r(&before, &local);
    const LocalDateTime now = clock.Now();
    EXPECT_TRUE(IsValid(now));
    // tm_year counts from 1900.
    EXPECT_EQ(now.year, local.tm_year + 1900);

    const LocalDateTime set{2024, 3, 5, 9, 0, 0};
    clock.Set(set);
    EXPECT_EQ(clock.Now(), set);
    EXPECT_EQ(clock.Now(), set) << "a set time does not run on";
    // 2024-03-05 is day 19787 after 1970-01-01: 19787 * 86400 + 9 * 3600 = 1709629200. The
    // machine's time zone plays no part.
    EXPECT_EQ(clock.UtcSeconds(), 1709629200) << "a set time counts as UTC";
    clock.UseMachineClock();
    EXPECT_NE(clock.Now(), set);
    const std::int64_t utc = clock.UtcSeconds();
    EXPECT_GE(utc, static_cast<std::int64_t>(before));
    EXPECT_LE(utc, static_cast<std::int64_t>(std::time(nullptr)));
}

TEST(DateTime, AClockRunFromATimeRunsOnWithTheEnginesUnscaledTimeInWholeSeconds) {
    Engine engine;
    engine.Tick(0.25);
    LocalClock& clock = GetService<LocalClock>();
    clock.RunFrom({2026, 1, 1, 23, 59, 59});
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 1, 1, 23, 59, 59}));
    engine.SetTimeScale(0.0f);
    // Five ticks make 1.25 s, of which one whole second counts: 23:59:59 becomes midnight of the
    // next day. Three more make 2.0 s and so 00:00:01. Steps of 0.25 add up exactly in binary, so
    // the sum does not fall just short of 2.
    for (int i = 0; i < 5; ++i) engine.Tick(0.25);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 1, 2, 0, 0, 0})) << "1.25 s, time scale 0 or not";
    for (int i = 0; i < 3; ++i) engine.Tick(0.25);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 1, 2, 0, 0, 1}));
    clock.Set({2024, 3, 5, 9, 0, 0});
    engine.Tick(0.25);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 3, 5, 9, 0, 0})) << "a set time stands again";
}

} // namespace
} // namespace vorrowdun::engine
