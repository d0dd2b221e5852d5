/*
 * Puts a manifest model on a scene object: a mesh name and a fresh material on the object itself,
 * then one child per part, whose renderer follows the object's, so a new colour there reaches the
 * parts too.
 */
#include "engine/render/ModelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <map>
#include <string>

namespace vorrowdun::engine {

namespace {

// `args` count only when T is added; a component already there is returned as it is.
template <class T, class... Args> T& Own(GameObject& object, Args&&... args) {
    if (T* have = object.GetComponent<T>()) return *have;
    return object.AddComponent<T>(std::forward<Args>(args)...);
}

} // namespace

Renderer& ShowModel(GameObject& object, std::string_view model) {
    const ModelInfo*  info  = Resources::Model(model);
    const bool        parts = info && !info->parts.empty();
    const std::string mesh  = !info ? std::string() : parts ? BodyMeshName(model) : info->mesh;
    Own<MeshFilter>(object).SetMesh(mesh);
    Renderer& renderer = Own<Renderer>(object);
    renderer.SetMaterial(Material::Create(std::string(model), info ? info->color : Color::White()));
    if (!parts) return renderer;

    std::map<std::string, Transform*, std::less<>> placed;
    for (const ModelPart& part : info->parts) {
        const ModelPart* parent = part.parent.empty() ? nullptr : info->Part(part.parent);
        // `at` throws for a parent not placed yet, so a part must be listed after the parent it
        // names.
        Transform*       under  = parent ? placed.at(parent->name) : &object.GetTransform();
        GameObject&      child  = CreateObject(part.name, under);
        // Both pivots are in model space, so their difference is the local position: 1.5 under a
        // parent at 1.0 gives 0.5.
        child.GetTransform().SetLocalPosition(part.pivot - (parent ? parent->pivot : Vector3{}));
        child.AddComponent<MeshFilter>(PartMeshName(model, part.name));
        child.AddComponent<Renderer>().FollowMaterialOf(renderer);
        placed.emplace(part.name, &child.GetTransform());
    }
    return renderer;
}

} // namespace vorrowdun::engine
