// Opens and closes a window with its animation.
// Stand-in until the inventory subsystem lands: closing hides the window at once.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class WindowOnOff : public engine::Component {
public:
    // The closing animation; the window hides at its end.
    void CloseAnimation();
};

} // namespace vorrowdun
