// A headless run of the program's own loop on a fresh data folder, for the program's tests: its
// status, what it printed, and a look at the game once it is over.
#pragma once

#include "engine/storage/JsonRecord.h"
#include "support/Population.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace vorrowdun::testing {

struct Result {
    int                      status = -1;
    std::string              out, err;
    std::vector<std::string> lines;

    [[nodiscard]] bool Has(const std::string& part) const { return out.find(part) != std::string::npos; }
    // The summaries printed, in order.
    [[nodiscard]] std::vector<engine::Json> Summaries() const;
};

// A headless run on a fresh data folder in `temp`, with `script` as its input when there is one;
// `atEnd` looks at the game once the run is over, before it quits; `world` says whether the
// creatures walk the map.
Result Drive(const TempFolder& temp, std::vector<std::string> args, const std::string& script = {},
             const std::function<void()>& atEnd = {}, World world = World::Populated);

} // namespace vorrowdun::testing
