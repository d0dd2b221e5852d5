// Shows the frame rate of the current frame in the text of its object, twice a second of game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class FPSDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> fpsText;
    float                     fps = 0.0f;

protected:
    void OnStart() override;

private:
    engine::Routine Refresh();
};

} // namespace vorrowdun
