// A new run with the player awake at the origin on a map cleared of natural objects, and its
// creatures all hidden and still: no wave, no animal coming back, no event animal. A test takes
// the creatures it needs from the run's own pools and places them, as the population would.
#pragma once

#include "engine/math/Vector.h"
#include "support/RunFixture.h"

namespace vorrowdun {
class CreatureBase;
class NPCMngr;
class PlayerCtrl;
} // namespace vorrowdun

namespace vorrowdun::testing {

class CreatureField {
public:
    static constexpr double kFine = 1.0 / 64.0;
    static constexpr int    kLava = 3;

    explicit CreatureField(int level = kLava);
    // A saved run of `level` continued on day `day` at `runTime` seconds of its clock.
    CreatureField(int level, int day, float runTime);

    RunFixture run;

    [[nodiscard]] NPCMngr&    Population() const;
    [[nodiscard]] PlayerCtrl& Player() const;
    // Every creature hidden and the population's routines stopped.
    void Quiet();
    // The first hidden creature of row `id` in the run's pools, shown at `at` (a zombie is sent
    // after its target as a wave sends it). std::logic_error when the pools hold none.
    CreatureBase& Release(int id, engine::Vector3 at);
    // The player takes no blow (it still lives, and is still aimed at).
    void Untouchable();
    void Frames(int n) { run.Run(static_cast<double>(n) * kFine, kFine); }
    void Run(double seconds) { run.Run(seconds, kFine); }
};

} // namespace vorrowdun::testing
