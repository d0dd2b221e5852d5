#include "game/scenes/StandIns.h"

namespace vorrowdun {

const std::vector<std::string_view>& StandInSubsystems() {
    static const std::vector<std::string_view> parts = {
        "inventory, crafting and stations",
        "world, structures and creatures",
        "lobby, meta-game, rewards and ads",
    };
    return parts;
}

} // namespace vorrowdun
