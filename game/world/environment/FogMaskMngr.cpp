/*
 * Fades a black plane in and out and hands out light holes from a growing pool. OnStart builds the
 * pool, takes the plane's material and leaves the overlay hidden; the two fade routines then step
 * alphaCount and write it through SetAlpha. Holes are lent by index through OnFogMask and returned
 * through OffFogMask, independently of the fades.
 */
#include "game/world/environment/FogMaskMngr.h"

#include "engine/core/Guard.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/data/FindTagged.h"

namespace vorrowdun {

void FogMaskMngr::OnStart() {
    CreateFogMask();
    if (fogPlane)
        if (const auto* renderer = fogPlane->GetComponent<engine::Renderer>())
            fogPlaneMTL = renderer->GetMaterial();
    // Needs fogPlaneMTL already set, since SetAlpha does nothing without it.
    FirstSetFog();
}

void FogMaskMngr::CreateFogMask() {
    // Appends without clearing, so an index handed out before OnStart still names the same hole. A
    // failed instantiation ends the loop early; AddFogMask makes up for a short pool on demand.
    for (int i = 0; i < poolAmount; ++i) {
        engine::GameObject* hole =
            engine::Instantiate(kHoleResource, transform().Position(), {}, &transform());
        if (!hole) return;
        fogMaskPool.emplace_back(hole);
        hole->SetActive(false);
    }
}

void FogMaskMngr::SetAlpha(float alpha) {
    if (fogPlaneMTL) fogPlaneMTL->SetColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
}

void FogMaskMngr::ShowOverlay(bool on) {
    if (fogCamera) fogCamera->SetEnabled(on);
    if (fogPlaneCamera) fogPlaneCamera->SetActive(on);
    if (fogPlane) fogPlane->SetActive(on);
}

void FogMaskMngr::FirstSetFog() {
    SetAlpha(0.0f);
    ShowOverlay(false);
}

void FogMaskMngr::MakeFog() {
    StartRoutine("FadeToNight", FadeToNight());
}

void FogMaskMngr::RemoveFog() {
    StartRoutine("FadeToMorning", FadeToMorning());
}

engine::Routine FogMaskMngr::FadeToNight() {
    ShowOverlay(true);
    alphaCount = 0.0f;
    SetAlpha(0.0f);
    co_await engine::WaitSeconds(delayTime);
    for (;;) {
        co_await delay01Sec;
        alphaCount += fadeSpeed;
        // With steps of 0.05 every 0.1 s, full night takes about 2 s after the 0.5 s delay. The
        // last step is cut to nightValue so the alpha does not overshoot.
        if (alphaCount > nightValue) {
            SetAlpha(nightValue);
            co_return;
        }
        SetAlpha(alphaCount);
    }
}

engine::Routine FogMaskMngr::FadeToMorning() {
    alphaCount = nightValue;
    SetAlpha(nightValue);
    co_await engine::WaitSeconds(delayTime);
    for (;;) {
        co_await delay01Sec;
        alphaCount -= fadeSpeed;
        if (alphaCount <= 0.0f) {
            SetAlpha(0.0f);
            // The overlay stays on until the alpha reaches 0, otherwise the darkness would vanish
            // in one jump.
            ShowOverlay(false);
            co_return;
        }
        SetAlpha(alphaCount);
    }
}

void FogMaskMngr::ForceChangeToNight() {
    ShowOverlay(true);
    SetAlpha(nightValue);
}

void FogMaskMngr::SetPlayerFogMask(float size) {
    if (playerFogMask) playerFogMask->GetTransform().SetLocalScale({size, 1.0f, size});
}

int FogMaskMngr::OnFogMask(engine::Transform& point, float size) {
    for (std::size_t i = 0; i < fogMaskPool.size(); ++i) {
        engine::GameObject* hole = fogMaskPool[i].Get();
        // An empty reference is skipped but keeps its slot, because removing it would shift the
        // indices other holders keep.
        if (!hole || hole->ActiveSelf()) continue;
        hole->GetTransform().SetPosition(point.Position());
        hole->GetTransform().SetLocalScale({size, 1.0f, size});
        hole->SetActive(true);
        return static_cast<int>(i);
    }
    // With ten holes all in use, the new one is appended and gets index 10.
    return AddFogMask(point, size);
}

int FogMaskMngr::AddFogMask(engine::Transform& point, float size) {
    engine::GameObject* hole = engine::Instantiate(kHoleResource, point.Position(), {}, &transform());
    if (!hole) return -1;
    hole->GetTransform().SetPosition(point.Position());
    hole->GetTransform().SetLocalScale({size, 1.0f, size});
    fogMaskPool.emplace_back(hole);
    return static_cast<int>(fogMaskPool.size()) - 1;
}

void FogMaskMngr::OffFogMask(int index) {
    if (engine::GameObject* hole = engine::At(fogMaskPool, index, "light hole").Get()) hole->SetActive(false);
}

float FogMaskMngr::Darkness() const {
    // Read from the material, not alphaCount, which ForceChangeToNight leaves unchanged.
    return fogPlaneMTL ? fogPlaneMTL->GetColor().a : 0.0f;
}

engine::Json FogMaskMngr::Summary() {
    const FogMaskMngr* fog = TaggedComponent<FogMaskMngr>("FogMaskManager");
    return fog ? engine::Json(engine::FloatForJson(fog->Darkness())) : engine::Json();
}

} // namespace vorrowdun
