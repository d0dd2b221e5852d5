// The four playable characters, built when the component is created (in the lobby and in the
// game scene). The list index is the character id.
#pragma once

#include "engine/core/Component.h"
#include "game/data/Actor.h"

#include <vector>

namespace vorrowdun {

class ActorDatabase : public engine::Component {
public:
    std::vector<Actor> actors;

    // The character of an id that may come from outside (the stored "ActorIndex"): checked,
    // throws std::out_of_range.
    [[nodiscard]] const Actor& ActorAt(int id) const;

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
