// The free functions game code uses to make, find and destroy objects in the current engine.
// Finds see active objects only, in load-request order then depth-first hierarchy order: the
// same in every run.
#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

// A new active object in the scene being built, else under `parent`, else in the active scene.
inline GameObject& CreateObject(std::string name, Transform* parent = nullptr) {
    return Engine::Current().CreateObject(std::move(name), parent);
}
inline void Destroy(GameObject& object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
inline void KeepAcrossLoads(GameObject& object) {
    Engine::Current().KeepAcrossLoads(object);
}

[[nodiscard]] inline GameObject* FindWithTag(std::string_view tag) {
    return Engine::Current().FindWithTag(tag);
}
[[nodiscard]] inline std::vector<GameObject*> FindAllWithTag(std::string_view tag) {
    return Engine::Current().FindAllWithTag(tag);
}
[[nodiscard]] inline GameObject* Find(std::string_view nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}

// The first component of type T on an active object.
template <class T> [[nodiscard]] T* FindComponent() {
    T* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}
template <class T> [[nodiscard]] std::vector<T*> FindComponents() {
    std::vector<T*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

[[nodiscard]] inline std::vector<Transform*> DrainTransformChanges() {
    return Engine::Current().DrainTransformChanges();
}

} // namespace vorrowdun::engine
