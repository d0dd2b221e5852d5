/*
 * Looks up the parts of the bar by their child paths once, at creation; a child that is missing
 * leaves its reference empty and stops nothing else.
 */
#include "game/core/player/GaugeBar.h"

#include "engine/core/Transform.h"

namespace vorrowdun {

void GaugeBar::OnCreate() {
    if (engine::Transform* bar = transform().Find("BackFrame/Bar"))
        gaugeBar = bar->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* text = transform().Find("GaugeText"))
        gaugeText = text->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* frame = transform().Find("BackFrame"))
        barAni = frame->gameObject().GetComponent<engine::Animator>();
    if (engine::Transform* icon = transform().Find("DangerIcon")) {
        dangerIcon = icon->gameObject();
        dangerIcon->SetActive(false);
    }
}

void GaugeBar::BoingAniPlay() {
    // A bar without an animator on its frame simply skips the bounce.
    if (barAni) barAni->SetTrigger("Boing");
}

} // namespace vorrowdun
