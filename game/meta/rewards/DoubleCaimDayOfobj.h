// A marker on the sign-in's double-claim panel that pulses.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class DoubleCaimDayOfobj : public engine::Component {
public:
    bool direction = true;

protected:
    void OnFrame() override;
};

} // namespace vorrowdun
