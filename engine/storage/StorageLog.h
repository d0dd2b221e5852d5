// The storage modules' report lines, until they go through the engine log.
#pragma once

#include <string_view>

namespace vorrowdun::engine::storage_log {

void Warn(std::string_view line);
void Error(std::string_view line);

} // namespace vorrowdun::engine::storage_log
