// The parts of the game that are still stand-ins: a run works with them, but they do only what
// the run asks of them. The headless program names them; each part that lands leaves the list.
#pragma once

#include <string_view>
#include <vector>

namespace vorrowdun {

[[nodiscard]] const std::vector<std::string_view>& StandInSubsystems();

} // namespace vorrowdun
