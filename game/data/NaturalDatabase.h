// The 53 natural objects of the world, built when the game scene starts. The list index is the
// natural id; placed objects reach the table through the shared instance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Natural.h"

#include <vector>

namespace vorrowdun {

class NaturalDatabase : public engine::Component {
public:
    // The first live table component; a later one takes over only once that one is destroyed.
    static engine::Ref<NaturalDatabase> instance;

    std::vector<Natural> naturalObjects;

    // The row of a natural id that may come from outside (a save file): checked, throws
    // std::out_of_range.
    [[nodiscard]] const Natural& NaturalAt(int id) const;

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
