/*
 * Turns calendar times into a single count of seconds and back, so that differences and sums are
 * plain integer arithmetic, and reads and writes the fixed-width text form. SecondsBetween and
 * AddSeconds go through CalendarSeconds and FromCalendarSeconds, which do not check their input;
 * ParseDateTime does check, through IsValid. LocalClock builds on these: its time is a held one, a
 * held one plus the engine time elapsed since RunFrom, or the machine's when none is held.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vorrowdun::engine {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

year_month_day Date(const LocalDateTime& t) {
    return year_month_day{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                          std::chrono::day{static_cast<unsigned>(t.day)}};
}

// Seconds since 1970-01-01 00:00:00 on the same calendar (no zone).
std::int64_t CalendarSeconds(const LocalDateTime& t) {
    // Needs a month and day that are in range, hence valid times only. 1970-01-02 is day 1, so
    // 00:00:05 on it gives 86405.
    const std::int64_t dayNumber = sys_days{Date(t)}.time_since_epoch().count();
    return dayNumber * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromCalendarSeconds(std::int64_t s) {
    std::int64_t dayNumber = s / kSecondsPerDay;
    std::int64_t rest      = s % kSecondsPerDay;
    // Division truncates toward zero, so a time before 1970 can leave a negative rest: -1 gives
    // day 0 and rest -1, corrected here to day -1 and rest 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) rest += kSecondsPerDay, --dayNumber;
    const year_month_day ymd{sys_days{days{dayNumber}}};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

// Reads exactly `width` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

bool IsValid(const LocalDateTime& t) {
    // Month and day are range-checked before Date(t) because the calendar types do not keep
    // arbitrary integers intact. ok() then refuses days the month lacks, such as 30 February.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
           Date(t).ok() && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

std::string FormatDateTime(const LocalDateTime& t) {
    // A valid time takes 19 characters and the terminator; snprintf cuts off anything that would
    // not fit.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buffer;
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    // "YYYY-MM-DD hh:mm:ss": digits at fixed places, separators between them.
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    // Checked first, so that indexing text by the positions of shape stays in range.
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] != '0' && text[i] != shape[i]) return std::nullopt;
    }
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2),
               hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const LocalDateTime t{*year, *month, *day, *hour, *minute, *second};
    if (!IsValid(t)) return std::nullopt;
    return t;
}

std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return CalendarSeconds(to) - CalendarSeconds(from);
}

LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds) {
    return FromCalendarSeconds(CalendarSeconds(t) + seconds);
}

void LocalClock::RunFrom(const LocalDateTime& from) {
    fixed_ = from;
    runs_  = true;
    since_ = Engine::Current().UnscaledNow();
}

LocalDateTime LocalClock::Now() const {
    // Without a current engine there is no elapsed time to read, so a running clock gives the time
    // it was started from.
    if (fixed_ && runs_ && Engine::HasCurrent()) {
        const double elapsed = Engine::Current().UnscaledNow() - since_;
        // Fractions are dropped, so 2.9 elapsed seconds add 2, and a negative elapsed time adds
        // nothing.
        return AddSeconds(*fixed_, elapsed > 0.0 ? static_cast<std::int64_t>(std::floor(elapsed)) : 0);
    }
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm           local{};
    // The tm fields count years from 1900 and months from 0, hence the offsets below: 124 and 2
    // mean March 2024.
    localtime_r(&now, &local);
    // A leap second (:60) is shown as :59 so the value stays valid.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::int64_t LocalClock::UtcSeconds() const {
    // Goes through Now(), so a running time advances here too.
    if (fixed_) return SecondsBetween(LocalDateTime{1970, 1, 1, 0, 0, 0}, Now());
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace vorrowdun::engine
