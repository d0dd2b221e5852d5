// Hides an effect when its animation says it is over (the clip's event "End").
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class EndFalse : public engine::Component {
public:
    EndFalse();

    // Hides its own object.
    void End();
};

} // namespace vorrowdun
