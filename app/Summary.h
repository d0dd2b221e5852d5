// The `summary {json}` line of a headless run: where the run stands, read from the game's own
// objects, never from what the program remembers of the run.
//
// Its keys come in this order:
// - the run's own, always first and always in this order: level, character, dayCount, time,
//   isNight, isPlay, hp, heat, hunger, water, poo, coins, saved, standIns;
// - then one key per section, in the order of the section table (kSections in Summary.cpp).
//
// A section is one part of the game seen from outside: a name, and a function that reads that
// part's objects and gives one JSON value (an object, a list, a number), or null while the scene
// has none of them (before the game scene, or a part that is still a stand-in). To add a part's
// section, write its function beside the others in Summary.cpp and add one row at the end of
// kSections; nothing else changes and no earlier key moves. Floats go through SummaryNumber, so
// they read back as the game holds them.
#pragma once

#include "app/Options.h"
#include "engine/storage/JsonRecord.h"

#include <span>
#include <string>
#include <string_view>

namespace vorrowdun::app {

struct SummarySection {
    std::string_view name;
    engine::Json (*read)(); // the section's value; null where the scene has none
};

// The sections every summary carries, in order.
[[nodiscard]] std::span<const SummarySection> SummarySections();

// The summary of the current engine's run; `options` name the level while no run exists.
[[nodiscard]] engine::Json Summary(const Options&                  options,
                                   std::span<const SummarySection> sections = SummarySections());

// The headless run's first line: "stand-ins: " and `parts` joined with "; ", or "stand-ins: none".
[[nodiscard]] std::string StandInsLine(std::span<const std::string_view> parts);

// A float as the shortest decimal that reads back as it; null when it is not finite.
[[nodiscard]] engine::Json SummaryNumber(float value);

} // namespace vorrowdun::app
