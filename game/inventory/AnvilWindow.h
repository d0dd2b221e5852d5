// The anvil's repair window.
// Stand-in until the anvil lands: the outcome of its free-repair ad, which sets the run going
// again (the window stopped time when it asked for the ad), and the cool-down display the
// windows manager counts down on; the window repairs nothing yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class AnvilWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> coolTimeObj; // the free repair's cool-down display
    engine::Ref<engine::Image>      coolTimeBar;
    engine::Ref<engine::Text>       coolTimeText;

    // Redraws the window for the hand item; nothing to draw yet.
    void ResetWindow() {}
    void SuccessAd_Anvil();
    void FailAd_Anvil();
};

} // namespace vorrowdun
