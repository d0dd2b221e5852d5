// The creatures of a run taken off the map, for tests of what they have no part in: an idle
// player would otherwise meet the day's animals and the night's zombies.
#pragma once

#include <functional>

namespace vorrowdun::app {
class HeadlessRun;
}

namespace vorrowdun::testing {

// The map a headless run of a test plays on: as the game makes it; without creatures; bare, with
// neither creatures nor natural objects (nothing stands in the player's way).
enum class World { Populated, WithoutCreatures, Bare };

// Hides every creature made so far, empties the pools and stops the population's routines, so
// that no animal comes back and no night brings zombies. std::logic_error without a population.
void EmptyPopulation();
// Whether the run's population has made its pools (its start has run).
[[nodiscard]] bool PopulationStarted();
// Runs a headless run frame by frame to its end; in a world without creatures they are taken
// off the map as soon as the run has made them. `atEnd` looks at the game before it finishes.
// The run's exit status.
int PlayToEnd(app::HeadlessRun& run, World world, const std::function<void()>& atEnd = {});

} // namespace vorrowdun::testing
