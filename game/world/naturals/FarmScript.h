// A farm plot that grows by time (the watered plot and the two growing steps): 160 s after it is
// shown, the next step stands in its place, or, after the last step, a fruit farm of one of six
// kinds. Shown again, it starts its wait from the beginning.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class FarmScript : public engine::Component {
public:
    bool finalFarm = false; // this step ends in a fruit farm (template data)

protected:
    void OnEnable() override;

private:
    // The growth ("ChangeToFarm").
    engine::Routine ChangeToFarm();
};

} // namespace vorrowdun
