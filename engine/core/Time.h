// The current engine's clock. Engine time is kept in double; the frame times are float for game
// code. The time scale is global: at 0 the scaled frame time is 0 and scaled time stands still,
// while unscaled time runs on.
#pragma once

#include <cstdint>

namespace vorrowdun::engine {

// The longest frame Tick counts, for every driver: after a stall the game clock and physics move
// on together by this much.
inline constexpr double kLongestFrame = 0.25;
// Frame times like 1/60 add up with rounding (120 of them make 1.9999999999999978): a time that
// is due within this much has come. The physics clock's steps and the routines' waits use it.
inline constexpr double kTimeSlack = 1e-9;

struct Time {
    [[nodiscard]] static float         Delta();         // scaled frame time
    [[nodiscard]] static float         UnscaledDelta(); // the frame time the driver passed
    [[nodiscard]] static double        Now();           // scaled time since the engine began
    [[nodiscard]] static double        UnscaledNow();
    [[nodiscard]] static float         Scale();
    static void                        SetScale(float scale); // below 0 counts as 0
    [[nodiscard]] static std::uint64_t Frame();               // 1 during the first Tick
};

} // namespace vorrowdun::engine
