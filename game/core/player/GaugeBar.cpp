#include "game/core/player/GaugeBar.h"

#include "engine/core/Transform.h"

namespace vorrowdun {

void GaugeBar::OnCreate() {
    if (engine::Transform* frame = transform().Find("BackFrame"))
        barAni = frame->gameObject().GetComponent<engine::Animator>();
    if (engine::Transform* icon = transform().Find("DangerIcon")) {
        dangerIcon = icon->gameObject();
        dangerIcon->SetActive(false);
    }
}

void GaugeBar::BoingAniPlay() {
    if (barAni) barAni->SetTrigger("Boing");
}

} // namespace vorrowdun
