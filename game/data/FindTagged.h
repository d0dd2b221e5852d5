// Finding a scene component by its object's tag, as the tables do at scene start and the
// components of the run at their creation, or by its object's path below another object.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace vorrowdun {

// The component T on the active object tagged `tag`, or nullptr when there is no such object or
// it has no T.
template <class T> [[nodiscard]] T* TaggedComponent(std::string_view tag) {
    engine::GameObject* obj = engine::FindWithTag(tag);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// The same; throws std::runtime_error when there is no such object or it has no T.
template <class T> [[nodiscard]] T& FindTagged(std::string_view tag) {
    T* c = TaggedComponent<T>(tag);
    if (!c)
        throw std::runtime_error("no " + engine::TypeNameOf(typeid(T)) + " on an object tagged \"" +
                                 std::string(tag) + "\"");
    return *c;
}

// The object at `path` below `root` ("Stars_Gray/Icon_Save"), or nullptr.
[[nodiscard]] inline engine::GameObject* ChildAt(engine::Transform& root, std::string_view path) {
    engine::Transform* found = root.Find(path);
    return found ? &found->gameObject() : nullptr;
}

// The component T on the object at `path` below `root`, or nullptr.
template <class T> [[nodiscard]] T* ChildComponent(engine::Transform& root, std::string_view path) {
    engine::GameObject* obj = ChildAt(root, path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

} // namespace vorrowdun
