// A second lobby button for the daily sign-in, bound in the scene data; it does not pulse.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class NewBehaviourScript : public engine::Component {
public:
    void Show();
};

} // namespace vorrowdun
