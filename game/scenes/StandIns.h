// The parts of the game that are still stand-ins: a run works with them, but they do only what
// the run asks of them. The headless program's first line names them ("stand-ins: none" once the
// list is empty), and so does its summary. One entry per part still to be built; the work that
// builds a part deletes exactly its own entry, and the README's "What is not built" follows.
#pragma once

#include <string_view>
#include <vector>

namespace vorrowdun {

[[nodiscard]] const std::vector<std::string_view>& StandInSubsystems();

} // namespace vorrowdun
