// One gauge bar of the in-game screen: its fill, its value / maximum text, its bounce and its
// danger icon, all found among the bar's children when it is created.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class GaugeBar : public engine::Component {
public:
    engine::Ref<engine::Image>      gaugeBar;   // "BackFrame/Bar": filled by value / maximum
    engine::Ref<engine::Text>       gaugeText;  // "GaugeText": value / maximum
    engine::Ref<engine::Animator>   barAni;     // "BackFrame": bounces on the trigger "Boing"
    engine::Ref<engine::GameObject> dangerIcon; // "DangerIcon": hidden at creation

    void BoingAniPlay();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
