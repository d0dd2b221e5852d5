#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace vorrowdun::engine {

bool Camera::DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask_ & (1u << static_cast<unsigned>(layer))) != 0;
}

bool Camera::Draws(const Renderer& renderer) const {
    return renderer.ActiveAndEnabled() && DrawsLayer(renderer.gameObject().Layer());
}

ViewVolume Camera::View() const {
    ViewVolume v;
    v.position    = transform().Position();
    v.rotation    = transform().Rotation();
    v.fieldOfView = fieldOfView_;
    return v;
}

Camera* Camera::Main() {
    for (GameObject* o : FindAllWithTag("MainCamera"))
        for (Camera* c : o->GetComponents<Camera>())
            if (c->ActiveAndEnabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::InDrawOrder() {
    std::vector<Camera*> cameras;
    for (Camera* c : FindComponents<Camera>())
        if (c->ActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

} // namespace vorrowdun::engine
