/*
 * Keeps the list of enabled renderers, settles which material each one draws with, and lets
 * cameras choose what they draw and in which order. Enabling a renderer adds it to the RenderList
 * service and disabling it empties its slot; Enabled later closes such gaps. A renderer's
 * listIndex_ and its slot must agree, as Add and Remove rely on both.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace vorrowdun::engine {

// A chain of followers is walked to its end, so it must not loop back through another renderer.
// With nothing to follow, its own material counts.
std::shared_ptr<Material> Renderer::GetMaterial() const {
    if (const Renderer* model = follows_.Get(); model && model != this) return model->GetMaterial();
    return material_;
}

void Renderer::OnEnable() {
    GetService<RenderList>().Add(*this);
}

void Renderer::OnDisable() {
    GetService<RenderList>().Remove(*this);
}

void RenderList::Add(Renderer& renderer) {
    // The index alone proves nothing; the slot must also hold this renderer. If it does, a second
    // Add changes nothing.
    if (renderer.listIndex_ >= 0 && static_cast<std::size_t>(renderer.listIndex_) < renderers_.size() &&
        renderers_[static_cast<std::size_t>(renderer.listIndex_)].Get() == &renderer)
        return;
    renderer.listIndex_ = static_cast<int>(renderers_.size());
    renderers_.emplace_back(&renderer);
}

void RenderList::Remove(Renderer& renderer) {
    const int i = renderer.listIndex_;
    // The slot is emptied, not erased, so the other renderers' indices stay right.
    if (i >= 0 && static_cast<std::size_t>(i) < renderers_.size() &&
        renderers_[static_cast<std::size_t>(i)].Get() == &renderer)
        renderers_[static_cast<std::size_t>(i)].Reset();
    renderer.listIndex_ = -1;
}

std::vector<Renderer*> RenderList::Enabled() {
    // Closes the gaps that disabled and destroyed renderers left.
    std::size_t kept = 0;
    // `kept` never passes `i`, so no unread entry is overwritten, and order is kept: A, gap, C
    // becomes A, C, with C's index going from 2 to 1.
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i].Get();
        if (!r) continue;
        r->listIndex_ = static_cast<int>(kept);
        if (kept != i) renderers_[kept] = std::move(renderers_[i]);
        ++kept;
    }
    renderers_.resize(kept);
    std::vector<Renderer*> out;
    out.reserve(kept);
    for (const Ref<Renderer>& r : renderers_) out.push_back(r.Get());
    return out;
}

// Bit n stands for layer n: a mask of 5 draws layers 0 and 2. The range check comes first because
// shifting by 32 or more is undefined.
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
    // Lower depths come first; the stable sort leaves cameras of equal depth in the order they
    // were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

} // namespace vorrowdun::engine
