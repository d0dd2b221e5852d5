// A soak: a bot plays run after run on one data folder (a new run after each death) until so many
// game days (day-and-night cycles of game time) have passed in all. At every morning's autosave the slot file
// is read back and must hold the run's state as saved. It measures the simulated seconds per wall second and
// the program's resident memory on the days asked, with the sizes of the pools beside it (pools only grow, so
// memory is judged against them).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorrowdun::app {

struct SoakOptions {
    std::string           dataDir;
    std::string           bot   = "builder";
    int                   level = 0;
    int                   days  = 100; // in all, over every run
    double                dt    = 1.0 / 64.0;
    int                   seed  = 1;
    std::vector<int>      memoryDays; // the days whose resident memory is taken, as they pass
    std::function<void()> eachFrame;  // for tests: a look at the game after every frame
};

struct SoakReport {
    int                        days = 0, runs = 0, savesChecked = 0; // saves: the mornings reached
    std::vector<std::string>   faults; // a crash ends the program; these are saves that did not read back
    double                     simSeconds = 0.0, wallSeconds = 0.0;
    std::map<int, long>        residentKb; // by day
    std::map<int, std::string> pools;      // by day: the pools' sizes, "name N, …"
};

[[nodiscard]] SoakReport Soak(const SoakOptions& options);

// The program's resident memory now, in kB (0 where the system does not say).
[[nodiscard]] long ResidentKb();

} // namespace vorrowdun::app
