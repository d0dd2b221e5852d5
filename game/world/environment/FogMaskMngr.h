// The night's darkness: a black plane seen by a camera of its own, faded in at nightfall and out
// at morning, with light holes cut in it around the player and around light sources. The holes
// are pooled objects of the resource "FogMask".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/storage/JsonRecord.h"

#include <memory>
#include <vector>

namespace vorrowdun {

class FogMaskMngr : public engine::Component {
public:
    static constexpr const char* kHoleResource = "FogMask";

    engine::Ref<engine::Camera>                  fogCamera;      // scene data
    engine::Ref<engine::GameObject>              fogPlaneCamera; // scene data
    engine::Ref<engine::GameObject>              fogPlane;       // scene data
    std::shared_ptr<engine::Material>            fogPlaneMTL;    // the plane's, taken at the first frame
    float                                        delayTime  = 0.5f;
    float                                        fadeSpeed  = 0.05f;
    float                                        nightValue = 1.0f;
    float                                        alphaCount = 0.0f;
    engine::Ref<engine::GameObject>              playerFogMask; // scene data
    int                                          poolAmount = 10;
    std::vector<engine::Ref<engine::GameObject>> fogMaskPool;
    engine::WaitSeconds                          delay01Sec{0.1f};

    // Nightfall: the darkness fades in.
    void MakeFog();
    // Morning: it fades out.
    void RemoveFog();
    // A run loaded at night: full darkness at once.
    void ForceChangeToNight();
    // The player's hole becomes `size` across.
    void SetPlayerFogMask(float size);
    // A hole at `point`, `size` across: the first hidden one of the pool, else a new one. Its
    // index, for OffFogMask.
    int  OnFogMask(engine::Transform& point, float size);
    void OffFogMask(int index);

    // How dark the overlay is now (its plane's alpha); 0 without a plane.
    [[nodiscard]] float Darkness() const;
    // What the headless summary shows: the overlay's alpha; null outside a run.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnStart() override;

private:
    int             AddFogMask(engine::Transform& point, float size);
    void            CreateFogMask();
    void            FirstSetFog();
    void            SetAlpha(float alpha);
    void            ShowOverlay(bool on);
    engine::Routine FadeToNight();
    engine::Routine FadeToMorning();
};

} // namespace vorrowdun
