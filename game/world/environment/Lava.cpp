/*
 * Keeps a lava pool's amount, surface height and visible mesh in step. DownLavaAmount lowers
 * curAmount and starts FillLava, which raises it again; both call LavaPosition after each change.
 */
#include "game/world/environment/Lava.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace vorrowdun {

namespace {

constexpr float kSmallPoolAmount = 20.0f;
constexpr float kEmptyY          = -1.2f;

engine::Renderer* RendererAt(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::Renderer>() : nullptr;
}

void Show(const engine::Ref<engine::Renderer>& renderer, bool on) {
    if (renderer) renderer->SetEnabled(on);
}

} // namespace

void Lava::OnStart() {
    littleY                 = maxAmount <= kSmallPoolAmount ? -0.8f : -0.9f;
    LavaTr                  = transform().Find("Height");
    engine::Transform* mesh = LavaTr ? LavaTr->Find("LavaMesh") : nullptr;
    lavaMesh                = RendererAt(mesh);
    littleLavaMesh          = mesh && mesh->ChildCount() > 0 ? RendererAt(mesh->GetChild(0)) : nullptr;
    curAmount               = maxAmount;
    Show(lavaMesh, tempPos > littleY);
    Show(littleLavaMesh, tempPos <= littleY);
}

void Lava::LavaPosition() {
    // Maps the amount to -1..0, so maxAmount must be above 0. With a capacity of 20, 15 gives
    // -0.25 and 2 gives -0.9, which is below littleY (-0.8) and shows the little mesh.
    tempPos           = curAmount / maxAmount - 1.0f;
    const bool little = tempPos <= littleY;
    Show(lavaMesh, !little);
    Show(littleLavaMesh, little);
    if (little && empty) tempPos = kEmptyY;
    if (LavaTr) LavaTr->SetLocalPosition({0.0f, tempPos, 0.0f});
}

bool Lava::DownLavaAmount(float amount) {
    if (empty || amount > curAmount) return false;
    curAmount -= amount;
    if (curAmount <= 0.0f) {
        curAmount = 0.0f;
        empty     = true;
    }
    LavaPosition();
    // A scoop during a refill starts no second routine: the running loop tests curAmount again
    // after each wait, the last one included, before it clears `filling`.
    if (!filling) {
        filling = true;
        StartRoutine("FillLava", FillLava());
    }
    return true;
}

engine::Routine Lava::FillLava() {
    co_await engine::WaitSeconds(1.0f);
    while (curAmount < maxAmount) {
        curAmount = std::min(curAmount + 1.0f, maxAmount);
        empty     = false;
        LavaPosition();
        co_await delay05Sec;
    }
    filling = false;
}

} // namespace vorrowdun
