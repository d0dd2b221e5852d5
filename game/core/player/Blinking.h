// Makes the image of its object blink, 0.67 s shown and 0.67 s hidden, while the object is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class Blinking : public engine::Component {
public:
    engine::Ref<engine::Image> thisImage;
    engine::WaitSeconds        delay067Sec{0.67f};

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Blink();
};

} // namespace vorrowdun
