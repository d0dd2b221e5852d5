/*
 * Returns one shared list, empty at present, built on first call.
 */
#include "game/scenes/StandIns.h"

namespace vorrowdun {

const std::vector<std::string_view>& StandInSubsystems() {
    static const std::vector<std::string_view> parts = {
    };
    return parts;
}

} // namespace vorrowdun
