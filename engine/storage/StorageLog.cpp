/*
 * Writes each report as one line on the standard error stream, behind a severity tag.
 */
#include "engine/storage/StorageLog.h"

#include <iostream>

namespace vorrowdun::engine::storage_log {

void Warn(std::string_view line) {
    std::cerr << "[warn] " << line << '\n';
}
void Error(std::string_view line) {
    std::cerr << "[error] " << line << '\n';
}

} // namespace vorrowdun::engine::storage_log
