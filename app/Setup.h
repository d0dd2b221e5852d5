// The test setup of a headless run (--give, --pref, --secret, --config, --now, --summary-every):
// what it changes in the game before the splash, the items it gives a new run, and the `setup: …`
// line that lists it.
#pragma once

#include "app/Options.h"

#include <string>

namespace vorrowdun::app {

// The date a headless run reads without --now, so that no run depends on the day it runs.
inline constexpr engine::LocalDateTime kHeadlessDate{2026, 1, 1, 0, 0, 0};

// "setup: " and what the setup uses, in the order --help-driving lists the options, the values of
// the cipher keys shown as ***; empty without a setup.
[[nodiscard]] std::string SetupLine(const Options& options);

// On the current engine, before the splash: the configuration keys for this run, the stored
// settings in the order given (the encrypted ones with the settings key as now configured), and
// the local clock: from --now, else, on a headless run, from kHeadlessDate.
void ApplySetup(const Options& options, bool headless);

// Gives --give's items to a new run once its inventory has made its start items: one at a time
// through the inventory's own add, and what does not fit to the ground at the drop point. A loaded
// run gets nothing. Call after every frame.
class GiveItems {
public:
    explicit GiveItems(const Options& options) : options_(options) {}
    void AfterFrame();

private:
    const Options& options_;
    bool           done_ = false;
};

} // namespace vorrowdun::app
