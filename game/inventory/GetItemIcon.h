// One of the inventory's five pickup icons: shown with the sprite of what just came in, it rises
// from its start place and hides itself shortly after.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class GetItemIcon : public engine::Component {
public:
    engine::Ref<engine::Image>     itemIcon;             // the image of its child "Icon"
    engine::Ref<engine::Transform> iconTr;               // its own
    float                          speed       = 160.0f; // units per second
    float                          limitHeight = 45.0f;

protected:
    void OnCreate() override;
    // Every showing starts the rise.
    void OnEnable() override;

private:
    engine::Routine Rise();
};

} // namespace vorrowdun
