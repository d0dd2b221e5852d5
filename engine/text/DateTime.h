// Local date and time: the wall clock the game reads (a daily sign-in, a load cool-down that
// runs on while the game is closed) and the text form in which such times are stored.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// A local wall-clock time to the second. Differences are counted on the calendar, with no time
// zone or daylight-saving shift in between.
struct LocalDateTime {
    int year   = 2000; // 1..9999
    int month  = 1;    // 1..12
    int day    = 1;    // 1..31, as the month allows
    int hour   = 0;    // 0..23
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalDateTime&) const = default;
};

[[nodiscard]] bool IsValid(const LocalDateTime& t);

// The stored text form, "2024-03-05 14:07:09".
[[nodiscard]] std::string FormatDateTime(const LocalDateTime& t);
// Reads exactly the stored text form; none for anything else or for a date that does not exist.
[[nodiscard]] std::optional<LocalDateTime> ParseDateTime(std::string_view text);

// Whole seconds from `from` to `to` (negative when `to` is earlier). Both take valid times only.
[[nodiscard]] std::int64_t  SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);
[[nodiscard]] LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds);

// The local clock, one per engine (GetService<LocalClock>()). It reads the machine's clock unless
// a time was set: a set time stays until it is set again or cleared; a time run from is `from`
// now, and runs on with the engine's unscaled time (whole seconds), never with the machine's.
class LocalClock {
public:
    [[nodiscard]] LocalDateTime Now() const;
    // Seconds since 1970-01-01 00:00:00 UTC: the machine's clock, or, with a time set, that time
    // counted as UTC. Unlike local times it does not jump with time zones or daylight saving.
    [[nodiscard]] std::int64_t UtcSeconds() const;

    void Set(const LocalDateTime& t) {
        fixed_ = t;
        runs_  = false;
    }
    // On the current engine.
    void RunFrom(const LocalDateTime& from);
    void UseMachineClock() { fixed_.reset(); }

private:
    std::optional<LocalDateTime> fixed_;
    bool                         runs_  = false;
    double                       since_ = 0.0; // the engine's unscaled time at RunFrom
};

} // namespace vorrowdun::engine
