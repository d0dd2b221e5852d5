#include "game/inventory/GetItemIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vorrowdun {

void GetItemIcon::OnCreate() {
    iconTr = transform();
    if (engine::Transform* icon = transform().Find("Icon"))
        itemIcon = engine::Ref<engine::Image>(icon->gameObject().GetComponent<engine::Image>());
}

void GetItemIcon::OnEnable() {
    StartRoutine("Rise", Rise());
}

engine::Routine GetItemIcon::Rise() {
    // Shown again while rising, the icon starts lower and rises on; at the top it lingers 0.1 s.
    for (;;) {
        engine::Vector3 p = iconTr->LocalPosition();
        p.y += engine::Time::Delta() * speed;
        iconTr->SetLocalPosition(p);
        if (p.y > limitHeight) break;
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(0.1f);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
